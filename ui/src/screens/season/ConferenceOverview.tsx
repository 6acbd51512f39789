// A conference at a glance: its size and strength, the race for the title, its best-ranked
// members and its strongest rosters.
import type { ConferenceStandings } from '../../api/index.ts';
import { Button, displayRating, ProgramLink, Section, StatTile, TileGrid } from '../../kit/index.ts';
import { ConferenceStandingsTable } from './ConferenceStandingsTable.tsx';
import {
  averageNet,
  averageOvr,
  conferencePlayStarted,
  countText,
  nationalPicture,
  netPlace,
  netTop25,
  rosterStrength,
  type Member,
} from './conference-model.ts';

export interface ConferenceOverviewProps {
  entry: ConferenceStandings;
  list: Member[];
  standings: ConferenceStandings[];
  userProgram: number;
  onTab: (tab: string) => void;
}

export function ConferenceOverview({ entry, list, standings, userProgram, onTab }: ConferenceOverviewProps) {
  const net = averageNet(entry.rows);
  const place = netPlace(standings, entry.abbrev);
  const ovr = averageOvr(list);
  const leader = list[0];
  const picture = nationalPicture(list);

  return (
    <div className="conference-overview">
      <TileGrid columns={4}>
        <StatTile label="Programs" value={list.length} sub={entry.abbrev} numeric />
        <StatTile
          label="Average NET"
          value={net ? net.average.toFixed(1) : '—'}
          sub={
            net && place
              ? `${place.place} of ${countText(place.of, 'conference', 'conferences')} · ${countText(net.ranked, 'ranked team', 'ranked teams')}`
              : 'Available after games are played'
          }
          numeric
        />
        <StatTile label="NET Top 25" value={netTop25(list)} numeric />
        <StatTile label="Average OVR" value={ovr === null ? '—' : ovr.toFixed(1)} numeric />
      </TileGrid>
      <div className="conference-strip">
        {list.map((m) => (
          <ProgramLink key={m.program.id} id={m.program.id}>
            {m.program.school}
          </ProgramLink>
        ))}
      </div>
      <div className="conference-columns">
        <Section
          label="Conference race"
          actions={
            <Button size="sm" variant="quiet" onClick={() => onTab('standings')}>
              Full standings
            </Button>
          }
        >
          <p className="conference-race">
            {leader && conferencePlayStarted(entry.rows) ? (
              <>
                <ProgramLink id={leader.program.id}>{leader.program.school}</ProgramLink> leads the standings ·{' '}
                <span className="num">{`${leader.row.conf_w}-${leader.row.conf_l}`}</span>
              </>
            ) : (
              'Conference play has not started'
            )}
          </p>
          <ConferenceStandingsTable entry={entry} userProgram={userProgram} />
        </Section>
        <div className="conference-side">
          <Section label="National picture">
            {picture.length === 0 ? (
              <p className="faint">No NET rankings yet</p>
            ) : (
              <ul className="conference-list">
                {picture.map((m) => (
                  <li key={m.program.id}>
                    <ProgramLink id={m.program.id}>{m.program.school}</ProgramLink>
                    <span className="num muted">{`NET ${m.row.net_rank} · ${m.row.w}-${m.row.l}`}</span>
                  </li>
                ))}
              </ul>
            )}
          </Section>
          <Section
            label="Roster strength"
            actions={
              <Button size="sm" variant="quiet" onClick={() => onTab('programs')}>
                All programs
              </Button>
            }
          >
            <ul className="conference-list">
              {rosterStrength(list).map((m) => (
                <li key={m.program.id}>
                  <ProgramLink id={m.program.id}>{m.program.school}</ProgramLink>
                  <span className="num">{displayRating(m.program.team_ovr)}</span>
                </li>
              ))}
            </ul>
          </Section>
        </div>
      </div>
    </div>
  );
}
