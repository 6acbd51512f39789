// The ceremony's cards in the school's colours: a player finalist or winner with his portrait,
// class, stat line and honours, and a coach finalist with his record and finish.
import type { CSSProperties, ReactNode } from 'react';

import type { AwardEntry, CoachFinalist } from '../../api/history.ts';
import { finishLabel, PositionTag, ProgramLink, teamColorVars } from '../../kit/index.ts';
import { CoachLink } from '../history/CoachPageProvider.tsx';
import { AwardFigures, AwardPortrait } from '../history/AwardCards.tsx';
import { parseStatLine } from '../history/award-texts.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { splitName } from './ceremony-model.ts';

const CLASS_NAMES: Record<string, string> = { IN: 'Incoming', FR: 'Freshman', SO: 'Sophomore', JR: 'Junior', SR: 'Senior' };

export interface CardState {
  index: number;
  winner?: boolean;
  out?: boolean;
  mine?: boolean;
  // Set once the winner is known, so the finalists' entrance does not run again.
  revealed?: boolean;
}

function cardClass(state: CardState): string {
  return [
    'award-card tx-finalist',
    // The winner settles in; the others rise in once and stay put after the announcement.
    state.winner ? 'winner anim-winner-in' : state.revealed ? 'anim-finalist-in revealed' : 'anim-finalist-in',
    state.out ? 'out dimmed' : '',
    state.mine ? 'award-card-mine' : '',
  ]
    .filter(Boolean)
    .join(' ');
}

function Card({
  colors,
  state,
  label,
  school,
  children,
}: {
  colors: { primary: string; secondary: string };
  state: CardState;
  label: string;
  school: ReactNode;
  children: ReactNode;
}) {
  const style = { ...teamColorVars(colors.primary, colors.secondary), '--i': state.index } as CSSProperties;
  return (
    <article className={cardClass(state)} style={style} aria-label={label}>
      <div className="award-card-band">
        <span className="award-card-label">{state.winner ? 'Winner' : label}</span>
        <span className="award-card-school">{school}</span>
      </div>
      {children}
    </article>
  );
}

function SplitName({ name }: { name: string }) {
  const [first, last] = splitName(name);
  return (
    <>
      <span className="award-first">{first}</span>
      <span className="award-last">{last}</span>
    </>
  );
}

export function AwardWinnerCard({ entry, label, state, honours }: { entry: AwardEntry; label: string; state: CardState; honours?: readonly string[] }) {
  const pairs = [...parseStatLine(entry.line), ...(entry.extra_stats ?? []).map(([value, l]) => ({ value, label: l }))];
  return (
    <Card
      colors={entry.colors}
      state={state}
      label={label}
      school={
        <>
          <ProgramLink id={entry.program_id} bare>
            {entry.school}
          </ProgramLink>
          <span className="nickname">{entry.nickname}</span>
        </>
      }
    >
      <div className="award-card-face">
        <AwardPortrait pick={entry} size={112} />
      </div>
      <div className="award-card-who">
        <span className="award-card-meta">
          <PositionTag pos={entry.position} />
          <span>{CLASS_NAMES[entry.class] ?? entry.class}</span>
        </span>
        <PlayerLink id={entry.player_id}>
          <span className="award-card-name">
            <SplitName name={entry.name} />
          </span>
        </PlayerLink>
      </div>
      <AwardFigures pairs={pairs} className="stats" />
      {honours && honours.length > 0 && (
        <ul className="award-card-honours">
          {honours.map((h) => (
            <li key={h}>{h}</li>
          ))}
        </ul>
      )}
    </Card>
  );
}

export function CoachAwardCard({ coach, label, state }: { coach: CoachFinalist; label: string; state: CardState }) {
  return (
    <Card
      colors={coach.colors}
      state={state}
      label={label}
      school={
        <>
          <ProgramLink id={coach.program_id} bare>
            {coach.school}
          </ProgramLink>
          <span className="nickname">{coach.nickname}</span>
        </>
      }
    >
      <div className="award-card-who">
        <span className="award-card-meta">Head Coach</span>
        <CoachLink id={coach.coach_id}>
          <span className="award-card-name">
            <SplitName name={coach.name} />
          </span>
        </CoachLink>
      </div>
      <dl className="stats">
        <div>
          <dd className="num">{`${coach.w}–${coach.l}`}</dd>
          <dt>Record</dt>
        </div>
        <div>
          <dd className="num">{coach.poll_rank ?? '—'}</dd>
          <dt>Expected</dt>
        </div>
        <div>
          <dd className="num">{coach.net_rank ?? '—'}</dd>
          <dt>NET</dt>
        </div>
      </dl>
      <span className="award-card-finish">{finishLabel[coach.finish] || 'Missed field'}</span>
    </Card>
  );
}
