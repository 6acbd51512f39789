// The week ahead: the featured matchup in the user's colours, both projected starting fives, and
// how the two programs rank nationally in the figures that decide games.
import { commandClient, type ScheduleGame, type StandingsRow, type StarterCard, type TeamRank, type WeekGame } from '../../api/index.ts';
import {
  Button,
  chestMark,
  faceFromSeed,
  formatHeight,
  formatOrdinal,
  formatStat,
  Portrait,
  portraitSeed,
  ProgramLink,
  SchoolDot,
  Section,
  useSchool,
  useViewData,
  ageStep,
} from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { useGamePreview } from './GamePreviewProvider.tsx';
import { rankBar, recordLine, starterLine, venueRecord, weekEyebrow } from './home-model.ts';

const RANK_KEYS = ['ppg', 'oppg', 'efg', 'three', 'rpg', 'tov'] as const;

interface Side {
  id: number;
  school: string;
  row: StandingsRow | undefined;
}

function StarterCardView({ p, side }: { p: StarterCard; side: Side }) {
  const school = useSchool(side.id);
  return (
    <li className="starter">
      <Portrait
        face={faceFromSeed(portraitSeed({ ...p, id: p.player_id }))}
        colors={school?.colors}
        mark={chestMark(side.school)}
        year={ageStep(p.class)}
        size={40}
        backdrop
      />
      <span className="starter-text">
        <span className="starter-name">
          <SchoolDot id={side.id} />
          <PlayerLink id={p.player_id}>
            {p.first_name.charAt(0)}. {p.last_name}
          </PlayerLink>
        </span>
        <span className="faint num">
          {p.position} · {formatHeight(p.height)} · {starterLine(p)}
        </span>
      </span>
    </li>
  );
}

const statText = (r: TeamRank) => (r.value === null ? '—' : formatStat(r.kind, r.value));

function FiveList({ five, side }: { five: readonly StarterCard[]; side: Side }) {
  return (
    <ul className="wa-five">
      {five.map((p) => (
        <StarterCardView key={p.player_id} p={p} side={side} />
      ))}
    </ul>
  );
}

function NationalRanks(props: { ours: TeamRank[]; theirs: TeamRank[]; us: Side; them: Side; home: boolean; ourGames: readonly ScheduleGame[]; version: number }) {
  const { ours, theirs, us, them, home, ourGames } = props;
  const usTeams = ours[0]?.teams ?? 0;
  // A failed opponent schedule hides the venue line only.
  const opponentSchedule = useViewData(() => commandClient.schedule(them.id), [them.id, props.version]);
  if (usTeams <= 0) return null;
  const mine = new Map(ours.map((r) => [r.key, r]));
  const other = new Map(theirs.map((r) => [r.key, r]));
  const rows = RANK_KEYS.flatMap((k) => {
    const a = mine.get(k);
    const b = other.get(k);
    return a && b ? [[a, b] as const] : [];
  });
  const venue =
    opponentSchedule.data && opponentSchedule.error === undefined
      ? home
        ? `${them.school} ${venueRecord(opponentSchedule.data, false)} on the road · ${us.school} ${venueRecord(ourGames, true)} at home`
        : `${them.school} ${venueRecord(opponentSchedule.data, true)} at home · ${us.school} ${venueRecord(ourGames, false)} on the road`
      : null;
  return (
    <div className="wa-ranks">
      <span className="eyebrow">National rank</span>
      {rows.map(([a, b]) => (
        <div key={a.key} className="wa-rank" title={a.title}>
          <span className="wa-rank-value num">
            {statText(a)} <span className="faint">{formatOrdinal(a.national)}</span>
          </span>
          <span className="wa-bar ours">
            <span style={{ width: `${rankBar(a.national, a.teams)}%` }} />
          </span>
          <span className="wa-rank-label">{a.label}</span>
          <span className="wa-bar theirs">
            <span style={{ width: `${rankBar(b.national, b.teams)}%` }} />
          </span>
          <span className="wa-rank-value num">
            <span className="faint">{formatOrdinal(b.national)}</span> {statText(b)}
          </span>
        </div>
      ))}
      {venue && <span className="faint wa-venue">{venue}</span>}
    </div>
  );
}

export function WeekAhead({
  games,
  programId,
  schoolOf,
  rowOf,
  ourGames,
  version,
}: {
  games: WeekGame[];
  ourGames: readonly ScheduleGame[];
  programId: number;
  schoolOf: (id: number) => string;
  rowOf: (id: number) => StandingsRow | undefined;
  version: number;
}) {
  const preview = useGamePreview();
  const mine = useSchool(programId);
  const featured = games[0]!;
  const us: Side = { id: programId, school: schoolOf(programId), row: rowOf(programId) };
  const them: Side = { id: featured.opponent_id, school: schoolOf(featured.opponent_id), row: rowOf(featured.opponent_id) };
  const ranks = useViewData(
    () => Promise.all([commandClient.teamRanks(us.id), commandClient.teamRanks(them.id)]),
    [us.id, them.id, version],
  );
  const bandStyle = mine?.vars;

  return (
    <Section label="The week ahead">
      <div className="week-ahead">
        <div className="wa-band school-band" style={bandStyle}>
          <span className="eyebrow">{weekEyebrow(featured, games.length)}</span>
          <Button size="sm" variant="team" onClick={() => preview(featured.game_id)}>
            Preview
          </Button>
          {games.slice(1).map((g) => (
            <span key={g.game_id} className="wa-other">
              {g.weekday} {g.home ? 'vs' : 'at'} {schoolOf(g.opponent_id)}
            </span>
          ))}
        </div>
        <div className="wa-matchup">
          <div className="wa-side">
            <b className="wa-school">
              <SchoolDot id={us.id} />
              {us.school}
            </b>
            <span className="faint num">{recordLine(us.row)}</span>
          </div>
          <span className="wa-vs">{featured.home ? 'vs' : 'at'}</span>
          <div className="wa-side theirs">
            <b className="wa-school">
              <ProgramLink id={them.id}>{them.school}</ProgramLink>
            </b>
            <span className="faint num">{recordLine(them.row)}</span>
          </div>
        </div>
        <div className="wa-fives">
          <span className="eyebrow">Starting fives · {featured.weekday}</span>
          <div className="wa-five-cols">
            <FiveList five={featured.ours} side={us} />
            <FiveList five={featured.theirs} side={them} />
          </div>
        </div>
        {ranks.data && ranks.error === undefined && (
          <NationalRanks ours={ranks.data[0]} theirs={ranks.data[1]} us={us} them={them} home={featured.home} ourGames={ourGames} version={version} />
        )}
      </div>
    </Section>
  );
}
