// The hover card's content: who the player is, his ratings and his last season at a glance.
import { Portrait } from '../portrait/Portrait.tsx';
import { ageStep, chestMark, faceFromSeed, portraitSeed } from '../portrait/face.ts';
import { GradeBadge } from './basics.tsx';
import { formatHeight, formatPerGame } from './format.ts';
import { RATING_SHORT_LABELS } from './labels.ts';
import { Rating } from './Rating.tsx';

// What the card reads of the player-profile answer.
export interface MiniProfileRecord {
  id: number;
  first_name: string;
  last_name: string;
  position: string;
  playing: string | null;
  class: string;
  status: string;
  hand: string;
  height: number;
  hometown: string;
  home_state: string;
  program: {
    id: number;
    school: string;
    nickname: string;
    conference: string;
    colors: { primary: string; secondary: string };
  } | null;
  potential: string | null;
  ovr: number | null;
  ratings: readonly number[] | null;
  seasons: ReadonlyArray<{
    year: number;
    stats: { g: number; min: number; pts: number; orb: number; drb: number; ast: number };
  }>;
}

export function MiniProfile({ profile: p }: { profile: MiniProfileRecord }) {
  const last = p.seasons[p.seasons.length - 1];
  return (
    <div className="mini">
      <div className="mini-head">
        <Portrait
          face={faceFromSeed(portraitSeed(p))}
          colors={p.program?.colors}
          mark={p.program ? chestMark(p.program.school) : undefined}
          year={ageStep(p.class)}
          size={60}
          backdrop
        />
        <div className="mini-name">
          <span className="first">{p.first_name}</span>
          <span className="last">{p.last_name}</span>
          <span className="mini-school">{p.program?.school ?? 'No program'}</span>
          <span className="mini-line">
            {p.playing ?? p.position} · {p.class} · {formatHeight(p.height)} · {p.hand === 'L' ? 'Left-handed' : 'Right-handed'}
          </span>
        </div>
      </div>
      <div className="mini-ovr">
        <span className="k">Overall</span>
        <Rating value={p.ovr} />
        <span className="k">Potential</span>
        <GradeBadge grade={p.potential} />
      </div>
      <div className="mini-ratings">
        {RATING_SHORT_LABELS.map((label, i) => (
          <span className="cell" key={label}>
            {label}
            <Rating value={p.ratings?.[i]} />
          </span>
        ))}
      </div>
      {last && (
        <div className="mini-season">
          <span className="k">{last.year} season</span>
          {(
            [
              ['PPG', last.stats.pts],
              ['RPG', last.stats.orb + last.stats.drb],
              ['APG', last.stats.ast],
              ['MPG', last.stats.min],
            ] as const
          ).map(([k, total]) => (
            <span key={k}>
              <span className="k">{k}</span> <span className="num">{formatPerGame(total, last.stats.g)}</span>
            </span>
          ))}
        </div>
      )}
      <div className="mini-foot">
        {p.hometown}, {p.home_state}
        {p.status !== 'rostered' && ` · ${p.status}`}
      </div>
    </div>
  );
}
