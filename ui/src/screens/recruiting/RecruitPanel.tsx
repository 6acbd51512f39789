// The chosen recruit beside the lists: his face and facts, the estimate tiles, his scouting,
// the last receipt, his interest table, the user's pitches, and the footer that scouts and
// pitches him.
import type { RecruitingState, RecruitPage, StaffPitchRow } from '../../api/index.ts';
import {
  Button,
  chestMark,
  DetailPane,
  faceFromSeed,
  formatHeight,
  formatOrdinal,
  GradeBadge,
  Portrait,
  portraitSeed,
  PositionTag,
  ProgramLink,
  Rating,
  RATING_SHORT_LABELS,
  Section,
  Stars,
  StatTile,
  TileGrid,
  Toggle,
} from '../../kit/index.ts';
import { shortSchool } from '../season/bracket-tree.ts';
import { TargetToggle } from './board-columns.tsx';
import { LineChain } from './LineChain.tsx';
import type { PitchReceipt } from './pitch-model.ts';
import { coachLeft, coachOrder, gainShare, isPitchingWeek, SIGNING_WEEK } from './recruiting-model.ts';
import type { RecruitRow } from '../../api/index.ts';

export interface ScoutReceipt {
  kind: 'scout';
  recruitId: number;
  left: number;
  max: number;
}

export type Receipt = PitchReceipt | ScoutReceipt;

export interface RecruitPanelProps {
  detail: RecruitPage;
  row: RecruitRow;
  state: RecruitingState;
  week: number;
  school: { name: string; colors: { primary: string; secondary: string } };
  programId: number;
  receipt: Receipt | null;
  busy: boolean;
  pitchOpen: boolean;
  autoPitch: boolean;
  onAutoPitch: (on: boolean) => void;
  onTarget: (r: RecruitRow, on: boolean) => void;
  onScout: () => void;
  onPitch: (coach: StaffPitchRow) => void;
}

function ReceiptCard({ receipt, rank }: { receipt: Receipt; rank: number }) {
  if (receipt.kind === 'scout') {
    return (
      <div className="receipt anim-receipt-in">
        <span className="eyebrow">Scouted</span>
        <b>Report in</b>
        <span className="faint">
          {receipt.left} of {receipt.max} scoutings left
        </span>
      </div>
    );
  }
  const r = receipt;
  return (
    <div className={r.busted ? 'receipt bad anim-receipt-in anim-receipt-flash' : 'receipt anim-receipt-in'}>
      <span className="eyebrow">Pitch · {r.coach}</span>
      <b className={r.busted ? 'bad' : 'good'}>{r.busted ? 'Busted' : `+${r.gain} interest`}</b>
      <span>{rank < r.from ? `${formatOrdinal(r.from)} → ${formatOrdinal(rank)}` : `Holds ${formatOrdinal(rank)}`}</span>
      <div className="bar-row">
        <span className="eyebrow">Effect</span>
        <span className={r.busted ? 'gain-bar loss' : 'gain-bar'}>
          <span className={r.busted ? 'anim-gain-grow loss' : 'anim-gain-grow'} style={{ width: `${gainShare(r.gain)}%` }} />
        </span>
        <span className="num">{r.busted ? `+${r.gain} lost` : `+${r.gain}`}</span>
      </div>
      <div className="bar-row">
        <span className="eyebrow">Cost</span>
        <span className="gain-bar cost">
          <span className="anim-gain-grow loss" style={{ width: `${r.budget > 0 ? Math.min(100, (r.spent / r.budget) * 100) : 0}%` }} />
        </span>
        <span className="num">
          {r.spent}/{r.budget}
        </span>
      </div>
      <span className="faint">
        {r.left} pitches left with {r.coach}
      </span>
    </div>
  );
}

function CoachButton({ coach, n, disabled, onPitch }: { coach: StaffPitchRow; n: number; disabled: boolean; onPitch: () => void }) {
  const left = coachLeft(coach);
  return (
    <button type="button" className="coach-pick btn" title={`Pitch with ${coach.name} (${n})`} disabled={disabled || left === 0} onClick={onPitch}>
      <span className="coach-pick-name">
        {n <= 9 ? `${n}. ` : ''}
        {coach.name}
        <span className="faint"> {coach.role === 'head' ? 'Head coach' : 'Assistant'}</span>
      </span>
      <span className="num" title="Recruiting: bigger budget, better cards">
        {coach.recruiting}
      </span>
      <span className="pips" title={`${left} of ${coach.max} pitches left`}>
        {Array.from({ length: coach.max }, (_, i) => (
          <span key={i} className={i < left ? 'pip on' : 'pip'} />
        ))}
      </span>
    </button>
  );
}

export function RecruitPanel(p: RecruitPanelProps) {
  const { detail, row, state, week } = p;
  const signedHere = row.signed_with === p.school.name;
  const signing = week === SIGNING_WEEK && row.signed_with === null;
  const rows = [...detail.top, ...(detail.mine ? [detail.mine] : [])];
  const scoutsLeft = state.scouts_max - state.scouts_used;
  const canPitch = isPitchingWeek(week) && row.signed_with === null && !row.pitched_this_week && !p.busy && !p.pitchOpen;
  const foot =
    isPitchingWeek(week) && row.signed_with === null ? (
      <div className="recruit-foot">
        {!row.scouted && (
          <Button disabled={scoutsLeft <= 0 || p.busy} onClick={p.onScout}>
            Scout (S)
          </Button>
        )}
        {row.pitched_this_week ? (
          <span className="faint">Pitched this week</span>
        ) : (
          <>
            <div className="pitch-with">
              <span className="eyebrow">Pitch with</span>
              {detail.reach !== null && detail.reach < 100 && (
                <span className="bad" title="Your program's prestige is below his bar. Pitches lose effect.">
                  Prestige penalty −{100 - detail.reach}%
                </span>
              )}
              <Toggle checked={p.autoPitch} onChange={p.onAutoPitch}>
                Auto-pitch
              </Toggle>
            </div>
            {coachOrder(state.coaches).map((c, i) => (
              <CoachButton key={c.coach_id} coach={c} n={i + 1} disabled={!canPitch} onPitch={() => p.onPitch(c)} />
            ))}
          </>
        )}
      </div>
    ) : undefined;

  return (
    <DetailPane foot={foot}>
      <div className="recruit-head">
        <Portrait
          face={faceFromSeed(portraitSeed(row))}
          year={0}
          size={96}
          colors={signedHere ? p.school.colors : null}
          mark={signedHere ? chestMark(p.school.name) : undefined}
        />
        <div className="recruit-id">
          <span className="recruit-tags">
            <PositionTag pos={row.position} />
            <Stars count={row.stars} />
            <TargetToggle row={row} onTarget={p.onTarget} />
          </span>
          <h2 className="recruit-name">
            {row.first_name} {row.last_name}
          </h2>
          <span className="faint">
            {formatHeight(row.height)} · {detail.hand === 'L' ? 'Left-handed' : 'Right-handed'}
          </span>
          <span className="faint">
            {row.hometown}, {row.home_state}
            {row.signed_with !== null && ` · Signed with ${row.signed_with}`}
          </span>
        </div>
      </div>
      <TileGrid columns={3}>
        <StatTile label="OVR" value={<Rating size="lg" value={row.ovr ? [row.ovr.lo, row.ovr.hi] : null} />} />
        <StatTile label="Potential" value={<GradeBadge grade={row.potential} />} />
        {signing ? (
          <StatTile label="In line" value={row.line ? formatOrdinal(row.line.place) : 'Out'} sub={`${formatOrdinal(row.rank)} in interest`} />
        ) : (
          <StatTile label="Interest" value={formatOrdinal(row.rank)} />
        )}
      </TileGrid>
      {signing && row.line && (
        <Section label="His line">
          <LineChain line={row.line} />
        </Section>
      )}
      {detail.ratings && (
        <Section label="Scouting">
          <div className="scout-grid">
            {detail.ratings.map((r, i) => (
              <div key={i} className="scout-tile">
                <span className="scout-label">{RATING_SHORT_LABELS[i]}</span>
                <Rating value={[r.lo, r.hi]} />
              </div>
            ))}
          </div>
        </Section>
      )}
      {p.receipt && p.receipt.recruitId === row.id && <ReceiptCard key={JSON.stringify(p.receipt)} receipt={p.receipt} rank={row.rank} />}
      <Section label="Interest">
        <table className="dt compact interest-table">
          <thead>
            <tr>
              <th>School</th>
              <th className="al-right" title="Prestige">Pr</th>
              <th className="al-right" title="Location">Loc</th>
              <th className="al-right" title="Playing time">PT</th>
              <th className="al-right" title="Fit">Fit</th>
              <th className="al-right" title="Facilities">Fac</th>
              <th className="al-right" title="Pitches">Pit</th>
              <th className="al-right" title="Total">Tot</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((t) => (
              <tr key={t.program_id} className={t.program_id === p.programId ? 'me' : undefined}>
                {/* The short name, as the brackets show it; the full one on hover. */}
                <td title={t.school}>
                  <span className="num faint">{t.rank}</span> <ProgramLink id={t.program_id}>{shortSchool(t.school)}</ProgramLink>
                </td>
                <td className="al-right num">{t.parts.prestige}</td>
                <td className="al-right num">{t.parts.location}</td>
                <td className="al-right num">{t.parts.playing_time}</td>
                <td className="al-right num">{t.parts.fit}</td>
                <td className="al-right num">{t.parts.facilities}</td>
                <td className="al-right num">{t.pitches}</td>
                <td className="al-right num">
                  <b>{t.total}</b>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </Section>
      {detail.pitches.length > 0 && (
        <Section label="Your pitches">
          <div className="pitch-log">
            {detail.pitches.map((x, i) => (
              <div key={i}>
                <span className="faint">Wk {x.week}</span>
                <span>{x.coach}</span>
                <span className="gain-bar">
                  <span className={x.busted ? 'loss' : undefined} style={{ width: `${x.busted ? 0 : gainShare(x.gain)}%` }} />
                </span>
                <span className={x.busted ? 'num bad' : 'num good'}>{x.busted ? 'Busted' : `+${x.gain}`}</span>
              </div>
            ))}
          </div>
          <span className="pitch-total">
            Banked <b className="num good">+{row.gained}</b>
          </span>
        </Section>
      )}
    </DetailPane>
  );
}
