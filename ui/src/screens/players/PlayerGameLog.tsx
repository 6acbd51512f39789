// This season's games of the player, newest first, with his season line below; a long log
// shows its latest games until asked for the rest.
import { useState } from 'react';

import type { PlayerProfile } from '../../api/players.ts';
import { Button, DataTable, formatMinutes, formatSigned, ProgramLink, Section, stageLabel, type Column } from '../../kit/index.ts';
import { gameLogRows, shownLog, won, type GameLogRow, type LogLine } from './game-log.ts';

const made = (m: number, a: number) => `${m}-${a}`;

function lineColumn(key: string, label: string, value: (l: LogLine) => number | string, title?: string): Column<GameLogRow> {
  return { key, label, title, align: 'right', render: (r) => <span className="num">{value(r.line)}</span> };
}

const COLUMNS: Column<GameLogRow>[] = [
  {
    key: 'g',
    label: 'G',
    render: (r) => (r.kind === 'game' ? <span className="muted">G{r.number}</span> : <strong>Season</strong>),
  },
  {
    key: 'opponent',
    label: 'Opponent',
    render: (r) => {
      if (r.kind === 'season') return <span className="muted">{r.record}</span>;
      const g = r.game;
      return (
        <span className="log-opponent">
          <span className="muted">{g.home || g.neutral ? 'vs' : 'at'}</span>{' '}
          <ProgramLink id={g.opponent_id}>{g.opponent}</ProgramLink>
          {g.stage !== 'regular' && (
            <>
              {' '}
              <span className="muted log-stage">· {stageLabel[g.stage]}</span>
            </>
          )}
        </span>
      );
    },
  },
  {
    key: 'result',
    label: 'Result',
    render: (r) => {
      if (r.kind === 'season') return null;
      const w = won(r.game);
      return (
        <span className={`num ${w ? 'good' : 'bad'}`}>
          {w ? 'W' : 'L'} {r.game.points_for}-{r.game.points_against}
        </span>
      );
    },
  },
  lineColumn('min', 'MIN', (l) => formatMinutes(l.sec)),
  lineColumn('pts', 'PTS', (l) => l.pts),
  lineColumn('fg', 'FG', (l) => made(l.fgm, l.fga), 'Field goals made-attempted'),
  lineColumn('tp', '3PT', (l) => made(l.tpm, l.tpa), 'Three-pointers made-attempted'),
  lineColumn('ft', 'FT', (l) => made(l.ftm, l.fta), 'Free throws made-attempted'),
  lineColumn('orb', 'ORB', (l) => l.orb),
  lineColumn('drb', 'DRB', (l) => l.drb),
  lineColumn('reb', 'REB', (l) => l.orb + l.drb),
  lineColumn('ast', 'AST', (l) => l.ast),
  lineColumn('stl', 'STL', (l) => l.stl),
  lineColumn('blk', 'BLK', (l) => l.blk),
  lineColumn('tov', 'TOV', (l) => l.tov),
  lineColumn('pf', 'PF', (l) => l.pf),
  lineColumn('pm', '+/\u2212', (l) => formatSigned(l.pm)),
];

export function PlayerGameLog({ profile }: { profile: PlayerProfile }) {
  const [showAll, setShowAll] = useState(false);
  if (profile.games.length === 0) return null;
  const shown = shownLog(gameLogRows(profile.games), showAll);
  return (
    <Section label="Game log" count={profile.games.length}>
      <DataTable
        columns={COLUMNS}
        rows={shown.rows}
        rowKey={(r) => r.key}
        rowClass={(r) => (r.kind === 'season' ? 'total-row' : undefined)}
        compact
        className="profile-log"
      />
      {shown.toggle && (
        <div className="profile-log-more">
          <Button size="sm" onClick={() => setShowAll((v) => !v)}>
            {shown.toggle}
          </Button>
        </div>
      )}
    </Section>
  );
}
