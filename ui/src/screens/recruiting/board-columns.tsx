// The columns of the recruiting tables: the targets list, the board of every recruit and the
// cells they share.
import type { ReactNode } from 'react';

import type { RecruitRow } from '../../api/index.ts';
import {
  formatOrdinal,
  formatSigned,
  GradeBadge,
  MINUS,
  PositionTag,
  Rating,
  SchoolSwatch,
  Stars,
  type Column,
} from '../../kit/index.ts';
import { gainedTitle, gainShare, midEstimate, NEED_TEXT, needLevel, plural, potentialOrder, SIGNING_WEEK, weeksTitle } from './recruiting-model.ts';
import { lineCell } from './signing-model.ts';

export interface RevealMark {
  id: number;
  dir: 'up' | 'down' | 'even';
  delta: number;
}

export interface ColumnContext {
  week: number;
  onTarget: (r: RecruitRow, on: boolean) => void;
  reveal: RevealMark | null;
}

export function TargetToggle({ row, onTarget }: { row: RecruitRow; onTarget: ColumnContext['onTarget'] }) {
  return (
    <button
      type="button"
      className={row.target ? 'fav on' : 'fav'}
      title={row.target ? 'Target' : undefined}
      aria-label={row.target ? 'Remove from targets' : 'Add to targets'}
      aria-pressed={row.target}
      onClick={(e) => {
        e.stopPropagation();
        onTarget(row, !row.target);
      }}
    >
      {row.target ? '◉' : '◎'}
    </button>
  );
}

export function RecruitName({ row, flag }: { row: RecruitRow; flag?: ReactNode }) {
  return (
    <span className="cell-name">
      <span className="name">
        {row.first_name} {row.last_name}
        {flag}
      </span>
      <span className="sub faint">
        {row.hometown}, {row.home_state}
      </span>
    </span>
  );
}

export function OvrCell({ row, reveal }: { row: RecruitRow; reveal?: RevealMark | null }) {
  const mine = reveal && reveal.id === row.id ? reveal : null;
  return (
    <span className={mine ? `ovr-cell revealing ${mine.dir}` : 'ovr-cell'}>
      <span className={mine ? 'anim-scout-focus' : undefined}>
        <Rating value={row.ovr ? [row.ovr.lo, row.ovr.hi] : null} />
      </span>
      {mine && (
        <span className={`anim-delta-tag ${mine.dir} num`}>{mine.delta === 0 ? '±0' : formatSigned(mine.delta)}</span>
      )}
    </span>
  );
}

export function NeedCell({ row }: { row: RecruitRow }) {
  const level = needLevel(row.need);
  return <span className={`need need-${level}`}>{NEED_TEXT[level]}</span>;
}

export function ClosestCell({ row }: { row: RecruitRow }) {
  if (!row.rival) return <span className="faint">–</span>;
  return (
    <span className="closest">
      {row.rival_colors && <SchoolSwatch colors={row.rival_colors} size="sm" />}
      {row.rival}
    </span>
  );
}

export function gapText(row: RecruitRow): { text: string; tone?: 'good' } {
  if (row.signed_with !== null) return { text: '–' };
  if (row.gap === 0) return { text: '0' };
  // The gap is behind the first school, or ahead of the second once the user leads.
  if (row.rank === 1) return { text: `+${row.gap}`, tone: 'good' };
  return { text: `${MINUS}${Math.abs(row.gap)}` };
}

export function InterestCell({ row }: { row: RecruitRow }) {
  if (row.signed_with !== null)
    return (
      <span className="signed-cell">
        <b>Signed</b> <span className="faint">{row.signed_with}</span>
      </span>
    );
  return <span className={row.rank === 1 ? 'num good' : 'num'}>{formatOrdinal(row.rank)}</span>;
}

function WeekMarks({ row, week }: { row: RecruitRow; week: number }) {
  return (
    <span className="week-pips" title={weeksTitle(row.weeks)}>
      {row.weeks.map((w, i) => (
        <span
          key={i}
          className={['pip', w === 1 ? 'on' : w === 2 ? 'bust' : '', i + 1 === week ? 'now' : '', i + 1 > week ? 'later' : '']
            .filter(Boolean)
            .join(' ')}
        />
      ))}
    </span>
  );
}

function GainedCell({ row }: { row: RecruitRow }) {
  if (row.pitches === 0) return <span className="faint">–</span>;
  return (
    <span className="gained" title={gainedTitle(row)}>
      <span className="gain-bar">
        <span className="anim-gain-grow" style={{ width: `${gainShare(row.gained)}%` }} />
      </span>
      <span className={row.gained > 0 ? 'num good' : 'num'}>+{row.gained}</span>
      {row.busts > 0 && <span className="num bad">{row.busts}✕</span>}
    </span>
  );
}

function LineCell({ row }: { row: RecruitRow }) {
  const cell = lineCell(row);
  return (
    <span className={`line-cell ${cell.kind}`} title={cell.title ?? undefined}>
      <b className={cell.kind === 'up' ? 'good' : undefined}>{cell.text}</b>
      {cell.sub && <span className="faint"> {cell.sub}</span>}
    </span>
  );
}

const pitchedFlag = (row: RecruitRow) =>
  row.signed_with !== null ? null : row.pitched_this_week ? (
    <span className="flag" title="Pitched this week">
      Pitched
    </span>
  ) : row.pitches > 0 ? (
    <span className="flag quiet">{plural(row.pitches, 'pitch', 'pitches')}</span>
  ) : null;

const posColumn: Column<RecruitRow> = { key: 'pos', label: 'Pos', render: (r) => <PositionTag pos={r.position} />, sort: (r) => r.position };

const ovrColumn = (ctx: ColumnContext): Column<RecruitRow> => ({
  key: 'ovr',
  label: 'OVR',
  align: 'center',
  render: (r) => <OvrCell row={r} reveal={ctx.reveal} />,
  sort: (r) => midEstimate(r.ovr) ?? -1,
});

const potColumn: Column<RecruitRow> = {
  key: 'pot',
  label: 'Pot',
  title: 'Potential',
  align: 'center',
  render: (r) => <GradeBadge grade={r.potential} />,
  sort: (r) => potentialOrder(r.potential),
};

const starsColumn: Column<RecruitRow> = { key: 'stars', label: 'Stars', render: (r) => <Stars count={r.stars} />, sort: (r) => r.stars };

export function targetColumns(ctx: ColumnContext): Column<RecruitRow>[] {
  return [
    { key: 'fav', label: '', render: (r) => <TargetToggle row={r} onTarget={ctx.onTarget} />, width: 32 },
    posColumn,
    { key: 'name', label: 'Recruit', render: (r) => <RecruitName row={r} flag={r.pitched_this_week ? <span className="flag">Pitched</span> : null} /> },
    starsColumn,
    ovrColumn(ctx),
    potColumn,
    { key: 'need', label: 'Need', render: (r) => <NeedCell row={r} />, sort: (r) => r.need ?? 0 },
    { key: 'weeks', label: 'Wk 1–4', title: 'Your pitch each week', render: (r) => <WeekMarks row={r} week={ctx.week} /> },
    { key: 'interest', label: 'Interest', align: 'right', render: (r) => <InterestCell row={r} />, sort: (r) => -r.rank },
    { key: 'gap', label: 'Gap', align: 'right', render: (r) => <GapCell row={r} />, sort: (r) => (r.rank === 1 ? r.gap : -r.gap) },
    {
      key: 'closest',
      label: 'Closest',
      title: 'The school just ahead of you, or the next behind when you lead',
      render: (r) => <ClosestCell row={r} />,
      hide: 1,
    },
  ];
}

function GapCell({ row }: { row: RecruitRow }) {
  const gap = gapText(row);
  return <span className={gap.tone ? `num ${gap.tone}` : 'num'}>{gap.text}</span>;
}

export function boardColumns(ctx: ColumnContext): Column<RecruitRow>[] {
  const signing = ctx.week === SIGNING_WEEK;
  const cols: Column<RecruitRow>[] = [
    { key: 'fav', label: '', render: (r) => <TargetToggle row={r} onTarget={ctx.onTarget} />, width: 32 },
    posColumn,
    { key: 'name', label: 'Recruit', render: (r) => <RecruitName row={r} flag={pitchedFlag(r)} />, sort: (r) => `${r.last_name} ${r.first_name}` },
    starsColumn,
    { key: 'natl', label: 'Natl', title: 'National rank in the class', align: 'right', render: (r) => <span className="num">{r.national_rank}</span>, sort: (r) => -r.national_rank, hide: 2 },
    { key: 'posrk', label: 'Pos Rk', title: 'Rank at his position', align: 'right', render: (r) => <span className="num">{r.position_rank}</span>, sort: (r) => -r.position_rank, hide: 1 },
    ovrColumn(ctx),
    potColumn,
    {
      key: 'need',
      label: 'Need',
      title: 'Your need at his position, and your returning players there',
      render: (r) => (
        <span className="need-cell">
          <NeedCell row={r} />
          <span className="faint" title={`${r.depth} returning at ${r.position}`}>
            {r.depth} back
          </span>
        </span>
      ),
      sort: (r) => r.need ?? 0,
      hide: 2,
    },
    { key: 'miles', label: 'Miles', title: 'From your campus', align: 'right', render: (r) => <span className="num">{r.miles.toLocaleString('en-US')}</span>, sort: (r) => -r.miles, hide: 1 },
    { key: 'gained', label: 'Gained', title: 'Interest your pitches added', render: (r) => <GainedCell row={r} />, sort: (r) => r.gained, hide: 1 },
  ];
  if (signing) {
    cols.push({ key: 'line', label: 'Line', title: 'Schools with open spots still ahead of you in his line', render: (r) => <LineCell row={r} />, sort: (r) => -(r.line?.place ?? 9999) });
  } else {
    cols.push(
      { key: 'interest', label: 'Interest', title: 'Your place in his ranking', align: 'right', render: (r) => <InterestCell row={r} />, sort: (r) => -r.rank },
      { key: 'gap', label: 'Gap', title: 'Points behind 1st, or ahead of 2nd when you lead', align: 'right', render: (r) => <GapCell row={r} />, sort: (r) => (r.rank === 1 ? r.gap : -r.gap) },
    );
  }
  return cols;
}

export const pitchedRowClass = (r: RecruitRow) => (r.signed_with === null && r.pitched_this_week ? 'pitched' : undefined);
