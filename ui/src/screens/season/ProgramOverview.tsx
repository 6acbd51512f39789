// The program's season at a glance: its record and standing, its latest and coming games, its
// leaders and its roster.
import type { RosterView, ScheduleGame, TeamStats } from '../../api/season_views.ts';
import type { SeasonLine } from '../../api/team.ts';
import { displayRating, PositionTag, ProgramLink, RosterPortrait, Section, StatTile, TileGrid } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { ROSTER_SORTS } from '../players/roster-model.ts';
import {
  gameWhen,
  isPlayed,
  leaders,
  nextUp,
  reboundingLine,
  rebounds,
  recentResults,
  resultLine,
  scoringLine,
  vsAt,
  type Standing,
} from './program-model.ts';

export interface ProgramOverviewProps {
  roster: RosterView;
  schedule: ScheduleGame[];
  stats: TeamStats;
  standing: Standing | null;
  own: boolean;
  onShowGame: (gameId: number) => void;
  onPreview: (gameId: number) => void;
}

function Leaders({ label, lines, roster, text }: { label: string; lines: SeasonLine[]; roster: RosterView; text: (l: SeasonLine) => string }) {
  return (
    <Section label={label}>
      {lines.length === 0 ? (
        <p className="faint">No games played</p>
      ) : (
        <ul className="program-leaders">
          {lines.map((l) => (
            <li key={l.player_id}>
              <RosterPortrait roster={roster} id={l.player_id} size={32} crop="head" />
              <strong>
                <PlayerLink id={l.player_id}>{l.name}</PlayerLink>
              </strong>
              <span className="num muted">{text(l)}</span>
            </li>
          ))}
        </ul>
      )}
    </Section>
  );
}

export function ProgramOverview({ roster, schedule, stats, standing, own, onShowGame, onPreview }: ProgramOverviewProps) {
  const played = schedule.filter(isPlayed);
  const wins = played.filter((g) => g.points_for > g.points_against).length;
  const row = standing?.row;
  const w = row?.w ?? wins;
  const l = row?.l ?? played.length - wins;
  const recent = recentResults(schedule);
  const coming = nextUp(schedule);
  const players = [...roster.players].sort((a, b) => ROSTER_SORTS.pos(a) - ROSTER_SORTS.pos(b) || b.ovr - a.ovr);

  return (
    <div className="program-overview">
      {own && <p className="program-own eyebrow">Your program</p>}
      <TileGrid columns={4}>
        <StatTile label="Overall" value={`${w}-${l}`} tone="team" numeric />
        <StatTile
          label="Conference"
          value={row ? `${row.conf_w}-${row.conf_l}` : '—'}
          sub={standing ? `${standing.place} of ${standing.entry.rows.length}` : undefined}
          numeric
        />
        <StatTile label="NET" value={row?.net_rank ?? '—'} numeric />
        <StatTile label="Team OVR" value={displayRating(roster.program.team_ovr)} numeric />
      </TileGrid>
      <div className="program-columns">
        <Section label="Recent results">
          {recent.length === 0 ? (
            <p className="faint">No results yet</p>
          ) : (
            <ul className="program-games">
              {recent.map((g) => {
                const r = resultLine(g);
                return (
                  <li key={g.id}>
                    <button type="button" className="program-game" onClick={() => onShowGame(g.id)}>
                      <span className="when muted">{gameWhen(g)}</span>
                      <span className="opp">
                        {vsAt(g)} <ProgramLink id={g.opponent_id}>{g.opponent}</ProgramLink>
                      </span>
                      <span className={`num program-game-score ${r.mark === 'W' ? 'good' : 'bad'}`}>{r.text}</span>
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
        </Section>
        <Section label="Next up">
          {coming.length === 0 ? (
            <p className="faint">Season complete</p>
          ) : (
            <ul className="program-games">
              {coming.map((g) => (
                <li key={g.id}>
                  <button type="button" className="program-game" onClick={() => onPreview(g.id)}>
                    <span className="when muted">{gameWhen(g)}</span>
                    <span className="opp">
                      {vsAt(g)} {g.opponent}
                    </span>
                    <span className="tag-cell">{g.conference && <span className="tag">Conf</span>}</span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </Section>
        <Leaders label="Scoring leaders" lines={leaders(stats.players, (p) => p.pts)} roster={roster} text={scoringLine} />
        <Leaders label="Rebounding leaders" lines={leaders(stats.players, rebounds)} roster={roster} text={reboundingLine} />
      </div>
      <Section label="Roster" count={players.length}>
        <ul className="program-roster">
          {players.map((p) => (
            <li key={p.id}>
              <PositionTag pos={p.position} quiet />
              <PlayerLink id={p.id}>
                {p.first_name} {p.last_name}
              </PlayerLink>
              <span className="muted">{p.class}</span>
              <span className="num">{displayRating(p.ovr)}</span>
            </li>
          ))}
        </ul>
      </Section>
    </div>
  );
}
