// The conference's awards of one season: its individual awards, then its all-conference teams.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { AwardEntry } from '../../api/history.ts';
import { currentNaming, EmptyState, Loaded, PositionTag, ProgramLink, Select, useViewData } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';

const KIND_ORDER = ['player_of_year', 'defensive_player_of_year', 'freshman_of_year', 'sixth_man', 'all_conference', 'all_defense', 'position_award'];

function awardTitle(a: AwardEntry): string {
  const label = currentNaming()[a.kind as keyof ReturnType<typeof currentNaming>] ?? a.kind;
  return a.kind === 'all_conference' || a.kind === 'all_defense' ? `${label} · Team ${a.team}` : label;
}

export function ConferenceAwards({ conferenceId, years, version }: { conferenceId: number; years: number[]; version: number }) {
  const [year, setYear] = useState<number | null>(years[0] ?? null);
  const awards = useViewData(year === null ? null : () => commandClient.awards(year), [year, version]);
  if (year === null) return <EmptyState title="No awards yet" />;
  return (
    <div className="conference-awards">
      <div className="conference-toolbar">
        <Select label="Year" options={years.map((y) => ({ value: y, label: String(y) }))} value={year} onChange={setYear} width={120} />
      </div>
      <Loaded state={awards}>
        {(list) => {
          const own = list
            .filter((a) => a.conference_id === conferenceId)
            .sort((a, b) => KIND_ORDER.indexOf(a.kind) - KIND_ORDER.indexOf(b.kind) || a.team - b.team);
          if (own.length === 0) return <EmptyState title="No awards yet" />;
          const groups = new Map<string, AwardEntry[]>();
          for (const a of own) groups.set(awardTitle(a), [...(groups.get(awardTitle(a)) ?? []), a]);
          return (
            <div className="award-groups">
              {[...groups].map(([title, rows]) => (
                <section key={title} className="leader-board">
                  <div className="section-head">
                    <span className="eyebrow">{title}</span>
                  </div>
                  <ul className="conference-list">
                    {rows.map((a) => (
                      <li key={`${a.player_id}-${a.kind}-${a.team}`}>
                        <PositionTag pos={a.slot ?? a.position} quiet />
                        <span className="leader-name">
                          <PlayerLink id={a.player_id}>{a.name}</PlayerLink>
                          <span className="sub muted">
                            <ProgramLink id={a.program_id} bare>
                              {a.school}
                            </ProgramLink>
                          </span>
                        </span>
                        <span className="num muted">{a.line}</span>
                      </li>
                    ))}
                  </ul>
                </section>
              ))}
            </div>
          );
        }}
      </Loaded>
    </div>
  );
}
