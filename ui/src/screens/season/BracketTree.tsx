// Drawing bracket trees: each node is its children's column beside its own card, so rounds line up
// in columns and connectors join each pair to the card they feed. The right half of the full
// national bracket is drawn mirrored.
import { createContext, useContext, type CSSProperties, type ReactNode } from 'react';

import type { BracketView } from '../../api/index.ts';
import { Icon, useSchool } from '../../kit/index.ts';
import { useGamePreview } from './GamePreviewProvider.tsx';
import { gameDecided, gameWinner, shortSchool, upsetTag, type Card, type Place, type TeamPlace } from './bracket-tree.ts';

export interface BracketScope {
  programId: number;
  records: ReadonlyMap<number, string>;
  nicknames: ReadonlyMap<number, string>;
  path: ReadonlySet<string>;
  hover: number | null;
  setHover: (id: number | null) => void;
  openBox: (gameId: number) => void;
  compact: boolean;
  // The region zoom of the full bracket.
  zoom?: (region: BracketView) => void;
}

export const BracketContext = createContext<BracketScope>({
  programId: 0,
  records: new Map(),
  nicknames: new Map(),
  path: new Set(),
  hover: null,
  setHover: () => {},
  openBox: () => {},
  compact: false,
});

// A zoomed tree's scroll box: its slots share the width among the tree's columns (rounds, and
// the champion's place where shown), so a short tree gets wide cards and long names.
export function ZoomedScroll({ columns, children }: { columns: number; children: ReactNode }) {
  return (
    <div className="bk-scroll zoomed" style={{ '--bk-cols': columns } as CSSProperties}>
      {children}
    </div>
  );
}

export function Rail({ labels, live, mirrored }: { labels: ReadonlyArray<{ round: number; label: string; short?: string }>; live: number | null; mirrored?: boolean }) {
  const { compact } = useContext(BracketContext);
  return (
    <div className={mirrored ? 'bk-rail mirror' : 'bk-rail'}>
      {labels.map((l) => (
        <span key={l.round} className={l.round === live ? 'bk-rail-label live' : 'bk-rail-label'} title={l.label}>
          {compact && l.short ? l.short : l.label}
        </span>
      ))}
    </div>
  );
}

// A node: the cards below (or, on a region's first round, the play-in column) and its card.
export function TreeNode({ card, mirrored, stopAt, playInColumn }: { card: Card; mirrored?: boolean; stopAt?: number; playInColumn?: boolean }) {
  const kids = card.children && (stopAt === undefined || card.round > stopAt) ? card.children : null;
  const cls = ['bk-node', mirrored ? 'mirror' : '', card.bye ? 'bye' : ''].filter(Boolean).join(' ');
  return (
    <div className={cls}>
      {kids ? (
        <div className="bk-kids">
          <TreeNode card={kids[0]} mirrored={mirrored} stopAt={stopAt} playInColumn={playInColumn} />
          <TreeNode card={kids[1]} mirrored={mirrored} stopAt={stopAt} playInColumn={playInColumn} />
        </div>
      ) : (
        playInColumn &&
        card.children === null && (
          <div className={card.playIn ? `bk-playin-col row${card.playIn.row}` : 'bk-playin-col'}>{card.playIn && <CardView card={card.playIn.card} />}</div>
        )
      )}
      <CardView card={card} />
    </div>
  );
}

function placeName(p: Place): string {
  return p.kind === 'team' ? p.school : 'TBD';
}

export function CardView({ card }: { card: Card }) {
  const scope = useContext(BracketContext);
  const preview = useGamePreview();
  if (card.bye) return <div className="bk-card bye" aria-hidden="true" />;
  const decided = gameDecided(card.game);
  const hl = scope.hover !== null && card.rows.some((r) => r.kind === 'team' && r.id === scope.hover);
  const cls = [
    'bk-card',
    !card.game ? 'tbd' : decided ? 'final' : 'pending',
    scope.path.has(card.key) ? 'path' : '',
    hl ? 'hl' : '',
  ]
    .filter(Boolean)
    .join(' ');
  const rows = card.rows.map((place, i) => <Row key={i} card={card} place={place} />);
  const region = scope.zoom && card.closes?.stage === 'region' ? card.closes : null;
  const zoom = region && (
    <button type="button" className="bk-zoom" onClick={() => scope.zoom?.(region)}>
      {region.name.replace(/ Region$/, '')}
    </button>
  );
  if (!card.game)
    return (
      <div className={cls} data-card={card.key}>
        {zoom}
        {rows}
      </div>
    );
  const game = card.game;
  const name = `${decided ? 'Box score' : 'Preview'}: ${placeName(card.rows[0])} vs ${placeName(card.rows[1])}`;
  return (
    <div className="bk-card-wrap">
      {zoom}
      <button type="button" className={cls} data-card={card.key} data-game={game.id} aria-label={name} onClick={() => (decided ? scope.openBox(game.id) : preview(game.id))}>
        {rows}
      </button>
    </div>
  );
}

function Row({ card, place }: { card: Card; place: Place }) {
  const scope = useContext(BracketContext);
  if (place.kind === 'empty') return <span className="bk-row empty" />;
  if (place.kind === 'playin')
    return (
      <span className="bk-row open">
        <span className="bk-seed num">{place.seed}</span>
        <span className="bk-school faint">{scope.compact ? place.bracket.teams.map((t) => shortSchool(t.school)).join(' / ') : ''}</span>
      </span>
    );
  return <TeamRow card={card} team={place} />;
}

function TeamRow({ card, team }: { card: Card; team: TeamPlace }) {
  const scope = useContext(BracketContext);
  const colors = useSchool(team.id);
  const winner = gameWinner(card.game);
  const other = card.rows.find((r) => r !== team && r.kind === 'team') as TeamPlace | undefined;
  const upset = winner === team.id && other ? upsetTag(team.seed, other.seed) : null;
  const record = scope.records.get(team.id) ?? '';
  const mine = team.id === scope.programId;
  const g = card.game;
  const pts = g && g.home_pts !== null && g.away_pts !== null ? (g.home_id === team.id ? g.home_pts : g.away_id === team.id ? g.away_pts : null) : null;
  const cls = [
    'bk-row',
    'school-edge',
    winner === team.id ? 'won school-wash' : winner !== null ? 'lost' : '',
    mine ? 'mine' : '',
    scope.hover === team.id ? 'hl' : '',
  ]
    .filter(Boolean)
    .join(' ');
  return (
    <span
      className={cls}
      style={colors?.vars}
      title={`${team.school} (${record})${upset?.text ?? ''}`}
      data-team={team.id}
      onMouseEnter={() => scope.setHover(team.id)}
      onMouseLeave={() => scope.setHover(null)}
    >
      <span className="bk-seed num">{team.seed || ''}</span>
      <span className="bk-school">{scope.compact ? shortSchool(team.school) : team.school}</span>
      {!scope.compact && <span className="bk-record num faint">{record}</span>}
      {!scope.compact && upset && <span className="bk-upset">{upset.tag}</span>}
      {!scope.compact &&
        (pts !== null ? <span className="bk-pts num">{pts}</span> : mine && !gameDecided(card.game) ? <span className="bk-next">Next</span> : null)}
    </span>
  );
}

// The winner's place at the top of a tree, or an empty one marked when the user's road leads there.
export function Crown({ root }: { root: Card | null }) {
  const scope = useContext(BracketContext);
  const champ = root && root.settled && root.out.kind === 'team' ? root.out : null;
  const colors = useSchool(champ?.id);
  if (!champ)
    return (
      <div className={root && scope.path.has(root.key) ? 'bk-crown empty path' : 'bk-crown empty'}>
        <Icon name="trophy" size={18} />
        <span className="eyebrow">Champion</span>
      </div>
    );
  return (
    <div className="bk-crown school-band" style={colors?.vars} data-champion={champ.id}>
      <Icon name="trophy" size={22} />
      <span className="eyebrow">Champion</span>
      <b className="bk-crown-school">{champ.school}</b>
      <span className="nickname">{scope.nicknames.get(champ.id) ?? ''}</span>
      {!scope.compact && <span className="num">{scope.records.get(champ.id) ?? ''}</span>}
    </div>
  );
}
