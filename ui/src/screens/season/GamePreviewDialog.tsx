// The preview of one scheduled game: who is favoured, the two teams side by side, this season's
// meetings and both planned rotations. A game played meanwhile shows as final.
import { useMemo, type ReactNode } from 'react';

import { commandClient, type GamePreview, type PreviewPlayer, type PreviewTeam } from '../../api/index.ts';
import {
  DataTable,
  EmptyState,
  formatHeight,
  Loaded,
  Modal,
  ProgramLink,
  Rating,
  Section,
  useSchool,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { chanceText, efgText, formText, meetingLines, perGame, previewEyebrow, seriesText, unitRating } from './preview-model.ts';

export interface GamePreviewDialogProps {
  gameId: number;
  version: number;
  onClose: () => void;
}

export function GamePreviewDialog({ gameId, version, onClose }: GamePreviewDialogProps) {
  const state = useViewData(() => commandClient.gamePreview(gameId).then((preview) => ({ asked: gameId, preview })), [gameId, version]);
  // Only for the nicknames under the schools; a failure leaves them out.
  const programs = useViewData(commandClient.listPrograms, []);
  const nicknames = useMemo(() => new Map((programs.data ?? []).map((p) => [p.id, p.nickname])), [programs.data]);
  // The game asked before stays off screen while another one loads.
  const shown = state.data?.asked === gameId ? state.data : undefined;

  return (
    <Modal label="Game Preview" onClose={onClose} className="game-preview">
      <Loaded state={{ data: shown, error: state.error }} rows={8}>
        {({ preview }) => (preview === null ? <EmptyState title="Final" /> : <PreviewBody preview={preview} nicknames={nicknames} />)}
      </Loaded>
    </Modal>
  );
}

function PreviewBody({ preview, nicknames }: { preview: GamePreview; nicknames: ReadonlyMap<number, string> }) {
  const [away, home] = preview.teams;
  return (
    <>
      <div className="eyebrow gp-eyebrow">{previewEyebrow(preview)}</div>
      <div className="gp-hero">
        <TeamBand team={away} side={preview.neutral ? null : 'Away'} chance={1 - preview.home_win} nickname={nicknames.get(away.program_id)} />
        <div className="gp-at">at</div>
        <TeamBand team={home} side={preview.neutral ? null : 'Home'} chance={preview.home_win} nickname={nicknames.get(home.program_id)} />
      </div>
      <TaleOfTheTape away={away} home={home} />
      {preview.meetings.length > 0 && (
        <Section label={seriesText(preview.meetings, away, home)}>
          <ul className="gp-meetings">
            {meetingLines(preview.meetings, away, home).map((m) => (
              <li key={m.key}>
                <span className="faint">{m.when}</span>
                <span>{m.result}</span>
                <span className="num">{m.score}</span>
              </li>
            ))}
          </ul>
        </Section>
      )}
      <div className="gp-lineups">
        <Rotation team={away} />
        <Rotation team={home} />
      </div>
    </>
  );
}

function TeamBand({ team, side, chance, nickname }: { team: PreviewTeam; side: string | null; chance: number; nickname?: string }) {
  const school = useSchool(team.program_id);
  return (
    <div className="school-band gp-band" style={school?.vars}>
      <div className="gp-band-name">
        {side && <span className="eyebrow">{side}</span>}
        <span className="title gp-band-title">
          <ProgramLink id={team.program_id} bare>
            {team.school}
          </ProgramLink>
        </span>
        {nickname && <span className="nickname">{nickname}</span>}
      </div>
      <div className="gp-chance">
        <span className="gp-odds num">{chanceText(chance)}</span>
        <span className="eyebrow">To win</span>
      </div>
    </div>
  );
}

const UNIT_LABELS = ['Offense', 'Defense', 'Rebounding', 'Bench'] as const;

function TaleOfTheTape({ away, home }: { away: PreviewTeam; home: PreviewTeam }) {
  const net = (t: PreviewTeam) => (t.net_rank === null ? '—' : String(t.net_rank));
  const rows: Array<[string, ReactNode, ReactNode]> = [
    ['Record', `${away.w}-${away.l}`, `${home.w}-${home.l}`],
    ['Conf', `${away.conf_w}-${away.conf_l}`, `${home.conf_w}-${home.conf_l}`],
    ['NET', net(away), net(home)],
    ['Last 10', formText(away.last10, away.streak), formText(home.last10, home.streak)],
    ...UNIT_LABELS.map((label, i): [string, ReactNode, ReactNode] => [
      label,
      <Rating value={unitRating(away.units[i] ?? null)} />,
      <Rating value={unitRating(home.units[i] ?? null)} />,
    ]),
  ];
  return (
    <table className="gp-tape">
      <tbody>
        {rows.map(([label, a, h]) => (
          <tr key={label}>
            <td className="num">{a}</td>
            <th scope="row" className="eyebrow">
              {label}
            </th>
            <td className="num">{h}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

const ROTATION_COLUMNS: ReadonlyArray<Column<PreviewPlayer>> = [
  {
    key: 'player',
    label: 'Player',
    render: (p) => (
      <span className="gp-player">
        <PlayerLink id={p.player_id}>{p.name}</PlayerLink>
        <span className="faint">
          {p.position} · {formatHeight(p.height)}
        </span>
      </span>
    ),
  },
  { key: 'plan', label: 'Plan', title: 'Planned minutes', align: 'right', render: (p) => <span className="num">{p.minutes}</span> },
  { key: 'ppg', label: 'PPG', title: 'Points per game', align: 'right', render: (p) => <span className="num">{perGame(p.ppg, p.g)}</span> },
  { key: 'rpg', label: 'RPG', title: 'Rebounds per game', align: 'right', render: (p) => <span className="num">{perGame(p.rpg, p.g)}</span> },
  { key: 'apg', label: 'APG', title: 'Assists per game', align: 'right', render: (p) => <span className="num">{perGame(p.apg, p.g)}</span> },
  { key: 'efg', label: 'eFG%', title: 'Effective field goal pct', align: 'right', render: (p) => <span className="num">{efgText(p.efg, p.g)}</span> },
];

function Rotation({ team }: { team: PreviewTeam }) {
  return (
    <Section label={`${team.school} rotation`}>
      <DataTable className="gp-rotation" compact columns={ROTATION_COLUMNS} rows={team.rotation} rowKey={(p) => p.player_id} />
    </Section>
  );
}
