// The standings: one conference's table at a time with the marks of its race, the season
// simulation's odds, and the panel of the selected program.
import { useMemo, useState } from 'react';

import { commandClient, type ConferenceStandings } from '../../api/index.ts';
import { ConferenceLink, ErrorLine, PageHeader, Select, Skeleton, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { StandingsDetail } from './StandingsDetail.tsx';
import { StandingsTable } from './StandingsTable.tsx';
import { cutPlace, defaultConference, selectedRow } from './standings-model.ts';

function Legend({ conference }: { conference: ConferenceStandings }) {
  const cut = cutPlace(conference);
  return (
    <div className="st-toolbar">
      <b className="st-conf-name">
        <ConferenceLink conference={conference.abbrev}>{conference.name}</ConferenceLink>
      </b>
      {conference.up > 0 && (
        <span className="st-legend">
          <span className="st-swatch up" /> Top {conference.up} up
        </span>
      )}
      {conference.down > 0 && (
        <span className="st-legend">
          <span className="st-swatch down" /> Bottom {conference.down} down
        </span>
      )}
      {cut > 0 && (
        <>
          <span className="st-legend">
            <span className="st-cut-mark" /> Top {cut} to the tournament
          </span>
          <span className="st-legend">
            <span className="clinch">x</span> Clinched
          </span>
        </>
      )}
    </div>
  );
}

export function StandingsPage({ programId, eyebrow, actions, version }: ViewProps) {
  const standings = useViewData(commandClient.standings, [version]);
  const loaded = standings.data;
  // The odds follow the table: asked once the standings are in, and on every new version.
  const odds = useViewData(loaded ? commandClient.standingsOdds : null, [version, loaded !== undefined]);
  const programs = useViewData(commandClient.listPrograms, [version]);
  const [chosenConf, setChosenConf] = useState<number | null>(null);
  const [chosen, setChosen] = useState<number | null>(null);

  const oddsMap = useMemo(() => {
    if (odds.data === undefined) return undefined;
    return odds.data === null ? null : new Map(odds.data.map((o) => [o.program_id, o]));
  }, [odds.data]);
  const nicknames = useMemo(() => new Map((programs.data ?? []).map((p) => [p.id, p.nickname])), [programs.data]);

  const conferences = loaded ?? [];
  const mine = defaultConference(conferences, programId);
  const conference = conferences.find((c) => c.conference_id === chosenConf) ?? mine;
  const row = conference ? selectedRow(conference.rows, chosen, programId) : undefined;

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Standings">
        {conferences.length > 0 && (
          <Select
            label="Conference"
            width={260}
            value={conference?.conference_id ?? null}
            options={conferences.map((c) => ({ value: c.conference_id, label: c.name, sub: c === mine && c.rows.some((r) => r.program_id === programId) ? 'Yours' : undefined }))}
            onChange={(id) => {
              setChosenConf(id);
              setChosen(null);
            }}
          />
        )}
        {actions}
      </PageHeader>
      <ErrorLine error={standings.error ?? odds.error} />
      {conference ? (
        <div className="standings">
          <div className="st-main">
            <Legend conference={conference} />
            <StandingsTable conference={conference} odds={oddsMap} programId={programId} selected={row?.program_id ?? null} onSelect={setChosen} />
          </div>
          {row && (
            <StandingsDetail
              key={row.program_id}
              conference={conference}
              row={row}
              odds={oddsMap?.get(row.program_id)}
              nickname={nicknames.get(row.program_id)}
              version={version}
            />
          )}
        </div>
      ) : (
        loaded === undefined && <Skeleton />
      )}
    </>
  );
}
