// The faces of a mountain: the full carved card, the vacant slot with what it takes to
// qualify, the compact card of smaller mountains, and the mountain of four slots.
import type { CSSProperties, ReactNode } from 'react';

import type { LegendRecord } from '../../api/legends.ts';
import { Button, chestMark, faceFromSeed, Portrait, PositionTag, ProgramLink, teamColorVars } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { careerYears, faceHonors, firstHonors, LEGACY_TIP, legacyPoints, mountainSlots, nameParts, winShares } from './legend-texts.ts';

export interface MountainEdit {
  busy: boolean;
  onReplace: (face: LegendRecord) => void;
  onPick: () => void;
  onReset: (face: LegendRecord) => void;
}

function colorStyle(f: Pick<LegendRecord, 'colors'>): CSSProperties {
  return teamColorVars(f.colors.primary, f.colors.secondary);
}

export function FacePortrait({ face, size }: { face: LegendRecord; size: number }) {
  return (
    <Portrait
      face={faceFromSeed(face.face_key || `${face.player_id}|${face.name}`)}
      colors={face.colors}
      mark={chestMark(face.school)}
      year={4}
      size={size}
      backdrop
      title={`${face.name} portrait`}
    />
  );
}

function FaceName({ face }: { face: LegendRecord }) {
  const [first, last] = nameParts(face.name);
  return (
    <PlayerLink id={face.player_id}>
      <span className="legend-name">
        {first && <span className="legend-first">{first}</span>}
        <span className="legend-last">{last}</span>
      </span>
    </PlayerLink>
  );
}

export function FaceCard({ face, rank, showSchool, edit }: { face: LegendRecord; rank: number; showSchool: boolean; edit?: MountainEdit }) {
  const years = careerYears(face.first, face.last);
  return (
    <article className="legend-card" style={colorStyle(face)} aria-label={`Face ${rank}: ${face.name}`}>
      <div className="legend-band">
        <span className="legend-rank num">{rank}</span>
        {showSchool ? (
          <ProgramLink id={face.program_id} bare>
            {face.school}
          </ProgramLink>
        ) : (
          <span className="num">{years}</span>
        )}
      </div>
      <div className="legend-portrait">
        <FacePortrait face={face} size={132} />
      </div>
      <div className="legend-body">
        <span className="legend-tags">
          <PositionTag pos={face.position} />
          {showSchool && <span className="num muted">{years}</span>}
        </span>
        <FaceName face={face} />
        <dl className="legend-figures">
          <div title={LEGACY_TIP}>
            <dd className="num">{legacyPoints(face.score)}</dd>
            <dt>Legacy</dt>
          </div>
          <div>
            <dd className="num">{winShares(face.ws)}</dd>
            <dt>WS</dt>
          </div>
          <div>
            <dd className="num">{face.seasons}</dd>
            <dt>Seasons</dt>
          </div>
        </dl>
        <ul className="legend-honors">
          {faceHonors(face).map((h, i) => (
            <li key={i}>{h}</li>
          ))}
        </ul>
      </div>
      <div className="legend-foot">
        <span className="legend-foot-text">
          {face.picked_by !== null ? `Coach's pick \u00b7 ${face.picked_by}` : face.carved !== null ? `Carved ${face.carved}` : ''}
        </span>
        {edit && (
          <span className="legend-edit">
            {face.picked_by !== null && (
              <Button size="sm" variant="quiet" busy={edit.busy} onClick={() => edit.onReset(face)}>
                Reset
              </Button>
            )}
            <Button size="sm" disabled={edit.busy} onClick={() => edit.onReplace(face)}>
              Replace
            </Button>
          </span>
        )}
      </div>
    </article>
  );
}

export function VacantCard({ rank, edit }: { rank: number; edit?: MountainEdit }) {
  return (
    <article className="legend-card vacant" aria-label={`Face ${rank}: vacant`}>
      <div className="legend-band">
        <span className="legend-rank num">{rank}</span>
        <span>Vacant</span>
      </div>
      <div className="legend-portrait">
        <span className="legend-empty-face" aria-hidden="true" />
      </div>
      <div className="legend-bar">2 seasons · 3.0 WS to qualify</div>
      {edit && (
        <div className="legend-foot">
          <span />
          <Button size="sm" disabled={edit.busy} onClick={edit.onPick}>
            Pick
          </Button>
        </div>
      )}
    </article>
  );
}

// The small card of a program's mountain and of a year's carvings; `band` and `foot` are the
// carvings' own.
export function CompactCard({
  face,
  rank,
  band,
  meta,
  foot,
}: {
  face: LegendRecord;
  rank: number | null;
  band?: ReactNode;
  meta?: ReactNode;
  foot?: ReactNode;
}) {
  return (
    <article className="legend-card compact" style={colorStyle(face)}>
      <div className="legend-band">
        {rank !== null && <span className="legend-rank num">{rank}</span>}
        {band ?? <span className="num">{careerYears(face.first, face.last)}</span>}
      </div>
      <div className="legend-compact-body">
        <FacePortrait face={face} size={84} />
        <div className="legend-body">
          <span className="legend-tags">
            <PositionTag pos={face.position} />
          </span>
          <FaceName face={face} />
          {meta && <span className="legend-compact-meta">{meta}</span>}
          <span className="legend-compact-line num">{`${legacyPoints(face.score)} Legacy \u00b7 ${winShares(face.ws)} WS`}</span>
          <ul className="legend-honors">
            {firstHonors(face).map((h, i) => (
              <li key={i}>{h}</li>
            ))}
          </ul>
        </div>
      </div>
      {foot !== undefined && <div className="legend-foot">{foot}</div>}
    </article>
  );
}

export function MountainSection({
  faces,
  title,
  showSchool,
  edit,
  compact,
}: {
  faces: readonly LegendRecord[];
  title: string;
  showSchool: boolean;
  edit?: MountainEdit;
  compact?: boolean;
}) {
  return (
    <section className={compact ? 'mountain compact' : 'mountain'} aria-label={`${title} · Mount Rushmore`}>
      <div className="section-head">
        <span className="eyebrow">{`${title} · Mount Rushmore`}</span>
      </div>
      <div className="mountain-slots">
        {mountainSlots(faces).map((f, i) =>
          compact ? (
            f ? (
              <CompactCard key={f.player_id} face={f} rank={i + 1} />
            ) : (
              <article key={`v${i}`} className="legend-card compact vacant">
                <div className="legend-band">
                  <span className="legend-rank num">{i + 1}</span>
                  <span>Vacant</span>
                </div>
              </article>
            )
          ) : f ? (
            <FaceCard key={f.player_id} face={f} rank={i + 1} showSchool={showSchool} edit={edit} />
          ) : (
            <VacantCard key={`v${i}`} rank={i + 1} edit={edit} />
          ),
        )}
      </div>
    </section>
  );
}
