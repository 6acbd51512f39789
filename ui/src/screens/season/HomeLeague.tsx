// Around the user's program: the conference race near his place, the national NET list and the
// week's notes from around the league.
import { useState } from 'react';

import type { ConferenceStandings, NetMove, WeekNote } from '../../api/index.ts';
import { Button, ConferenceLink, ProgramLink, Section, SegmentedControl } from '../../kit/index.ts';
import { conferenceWindow, moveOf, netList, type NetList } from './home-model.ts';
import { gamesBehind, gamesBehindText } from './standings-model.ts';

export function ConferenceRace({ conference, programId }: { conference: ConferenceStandings; programId: number }) {
  const rows = conference.rows;
  const leader = rows[0];
  const window = conferenceWindow(
    rows.length,
    rows.findIndex((r) => r.program_id === programId),
  );
  return (
    <Section label={conference.name} actions={<ConferenceLink conference={conference.abbrev}>Conference page</ConferenceLink>}>
      <table className="home-table race">
        <thead>
          <tr>
            <th />
            <th />
            <th className="al-right">Conf</th>
            <th className="al-right">GB</th>
            <th className="al-right">All</th>
          </tr>
        </thead>
        <tbody>
          {window.map((e, k) => {
            if ('gap' in e)
              return (
                <tr key={`gap${k}`} className="gap">
                  <td colSpan={5}>···</td>
                </tr>
              );
            const r = rows[e.index]!;
            return (
              <tr key={r.program_id} className={r.program_id === programId ? 'home-row-mine' : undefined}>
                <td className="num faint al-right">{e.index + 1}</td>
                <td className="home-school">
                  <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
                </td>
                <td className="num al-right">
                  {r.conf_w}-{r.conf_l}
                </td>
                <td className="num al-right">{leader ? gamesBehindText(gamesBehind(leader, r)) : '—'}</td>
                <td className="num al-right faint">
                  {r.w}-{r.l}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </Section>
  );
}

const LISTS: ReadonlyArray<{ value: NetList; label: string }> = [
  { value: 'top', label: 'Top 10' },
  { value: 'risers', label: 'Risers' },
  { value: 'fallers', label: 'Fallers' },
];

// Without this week's moves the list is the national order only.
export function NetBlock({ moves, withMoves, programId, onScoreboard }: { moves: readonly NetMove[]; withMoves: boolean; programId: number; onScoreboard: () => void }) {
  const [list, setList] = useState<NetList>('top');
  const rows = netList(moves, withMoves ? list : 'top');
  return (
    <Section
      label="NET"
      actions={
        <Button size="sm" variant="quiet" onClick={onScoreboard}>
          Scoreboard
        </Button>
      }
    >
      {withMoves && <SegmentedControl size="sm" label="NET list" options={LISTS} value={list} onChange={setList} />}
      <table className="home-table net-list">
        <tbody>
          {rows.map((m) => {
            const move = moveOf(m);
            return (
              <tr key={m.program_id} className={m.program_id === programId ? 'home-row-mine' : undefined}>
                <td className="num faint al-right">{m.rank}</td>
                <td className="home-school">
                  <ProgramLink id={m.program_id}>{m.school}</ProgramLink>
                </td>
                <td className={move > 0 ? 'num good al-right' : move < 0 ? 'num bad al-right' : 'num faint al-right'}>
                  {move > 0 ? `▲${move}` : move < 0 ? `▼${-move}` : ''}
                </td>
                <td className="num faint al-right">
                  {m.w}-{m.l}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </Section>
  );
}

export function LeagueNotes({ notes }: { notes: readonly WeekNote[] }) {
  return (
    <Section label="Around the league">
      <ul className="league-notes">
        {notes.map((n, i) => (
          <li key={i}>
            <span className="faint">{n.label}</span>
            <span>{n.title}</span>
          </li>
        ))}
      </ul>
    </Section>
  );
}
