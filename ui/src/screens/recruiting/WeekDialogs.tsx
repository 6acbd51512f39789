// The two dialogs of a recruiting week: the report that opens each new week (leads taken and
// lost, the races that moved, the rivals working the user's targets), and the staff's "Week
// results" after it spent what was left.
import { useEffect, useRef, type CSSProperties } from 'react';

import type { AutoWeekReport, WeekReport } from '../../api/index.ts';
import { Button, DataTable, formatOrdinal, Modal, PositionTag, SchoolSwatch, Section, Stars, StatTile, TileGrid } from '../../kit/index.ts';
import { plural } from './recruiting-model.ts';
import {
  leadCounts,
  moveGroups,
  nextWeekLabel,
  passText,
  reportDelays,
  reportEyebrow,
  reportHeading,
  resultTiles,
  scoutedLine,
} from './week-texts.ts';

const delay = (ms: number) => ({ '--d': `${Math.round(ms)}ms` }) as CSSProperties;

// Enter closes a dialog unless a button has the focus.
function useEnterCloses(onClose: () => void) {
  const close = useRef(onClose);
  close.current = onClose;
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== 'Enter' || e.repeat || document.activeElement instanceof HTMLButtonElement) return;
      e.preventDefault();
      close.current();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);
}

export function WeekReportDialog({ report, onClose }: { report: WeekReport; onClose: () => void }) {
  useEnterCloses(onClose);
  const heading = reportHeading(report);
  const groups = moveGroups(report.moves);
  const delays = reportDelays(groups);
  const leads = leadCounts(report.moves);
  return (
    <Modal label={`Week ${report.week} report`} className="week-report" onClose={onClose}>
      <span className="eyebrow">{reportEyebrow(report.week)}</span>
      <h2>
        {heading.text}
        {heading.change && <span className={heading.up ? 'good' : 'bad'}> {heading.change}</span>}
      </h2>
      <TileGrid columns={4}>
        <StatTile label="Leads taken" value={leads.taken} numeric />
        <StatTile label="Leads lost" value={leads.lost} numeric />
        <StatTile
          label="Your pitches"
          value={report.pitches}
          numeric
          sub={`+${report.gained} interest${report.busts > 0 ? ` · ${report.busts} busted` : ''}`}
        />
        <StatTile label="Rival pitches" value={report.rival_pitches} numeric sub="to your targets" />
      </TileGrid>
      {groups.map((g, gi) => (
        <Section key={g.label} label={<span className="anim-ws-in" style={delay(delays[gi]!.head)}>{g.label}</span>}>
          <div className="report-moves">
            {g.moves.map((m, i) => {
              const pass = passText(m);
              return (
                <div key={m.recruit_id} className="report-move anim-ws-in" style={delay(delays[gi]!.lines[i]!)}>
                  <PositionTag pos={m.position} />
                  <span className="name">{m.name}</span>
                  <Stars count={m.stars} />
                  <span className={m.after === 1 ? 'num good' : m.after > m.before ? 'num bad' : 'num'}>
                    {formatOrdinal(m.before)} → {formatOrdinal(m.after)}
                  </span>
                  <span className="faint">
                    {m.passed_by[0] && <SchoolSwatch colors={m.passed_by[0].colors} size="sm" />} {pass}
                  </span>
                </div>
              );
            })}
          </div>
        </Section>
      ))}
      {report.targets > 0 && groups.length === 0 && <p className="faint">No races moved.</p>}
      {report.rivals.length > 0 && (
        <Section label="Working your targets">
          <ul className="report-rivals">
            {report.rivals.map((r) => (
              <li key={r.school}>
                <SchoolSwatch colors={r.colors} size="sm" /> {r.school} <span className="faint num">{plural(r.pitches, 'pitch', 'pitches')}</span>
              </li>
            ))}
          </ul>
        </Section>
      )}
      <footer className="modal-foot">
        <span className="faint">{plural(report.open_slots, 'open spot', 'open spots')}</span>
        <Button variant="primary" onClick={onClose}>
          {nextWeekLabel(report.week)}
        </Button>
      </footer>
    </Modal>
  );
}

export function WeekResultsDialog({ report, onClose }: { report: AutoWeekReport; onClose: () => void }) {
  const tiles = resultTiles(report);
  return (
    <Modal label="Week results" className="week-report" onClose={onClose}>
      <h2>Week results</h2>
      <TileGrid columns={4}>
        <StatTile label="Pitches" value={tiles.pitches} numeric />
        <StatTile label="Interest" value={`+${tiles.interest}`} numeric />
        <StatTile label="Moved up" value={tiles.movedUp} numeric />
        <StatTile label="Scouted" value={tiles.scouted} numeric />
      </TileGrid>
      {report.pitches.length > 0 && (
        <Section label="Pitches">
          <DataTable
            compact
            rows={report.pitches}
            rowKey={(p) => p.recruit_id}
            columns={[
              { key: 'pos', label: 'Pos', render: (p) => <PositionTag pos={p.position} /> },
              {
                key: 'name',
                label: 'Recruit',
                render: (p) => (
                  <span className="cell-name">
                    <span className="name">{p.name}</span>
                    <span className="sub faint">{p.coach}</span>
                  </span>
                ),
              },
              { key: 'stars', label: 'Stars', render: (p) => <Stars count={p.stars} /> },
              { key: 'gain', label: 'Gain', align: 'right', render: (p) => <span className="num good">+{p.gain}</span> },
              {
                key: 'rank',
                label: 'Interest',
                title: 'Your place in his ranking',
                align: 'right',
                render: (p) => (
                  <span className={p.after === 1 ? 'num good' : 'num'}>
                    {formatOrdinal(p.after)}
                    {p.before !== p.after && <span className={p.after < p.before ? 'good' : 'bad'}> {p.after < p.before ? `▲${p.before - p.after}` : `▼${p.after - p.before}`}</span>}
                  </span>
                ),
              },
            ]}
          />
        </Section>
      )}
      {report.scouted.length > 0 && (
        <Section label="Scouted">
          <p>{scoutedLine(report)}</p>
        </Section>
      )}
      {report.pitches.length === 0 && report.scouted.length === 0 && <p className="faint">Nothing left to spend</p>}
      <footer className="modal-foot">
        <Button variant="primary" onClick={onClose}>
          Done
        </Button>
      </footer>
    </Modal>
  );
}
