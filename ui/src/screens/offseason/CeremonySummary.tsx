// After the last award: the user's program's honours, then every national and conference winner.
import type { AwardCeremony } from '../../api/history.ts';
import { ConferenceLink, EmptyState, Section, StatTile, TileGrid } from '../../kit/index.ts';
import { AwardList } from '../history/AwardCards.tsx';
import { AwardWinnerCard, CoachAwardCard } from './AwardWinnerCard.tsx';
import { awardLabel, coachHonour, coachStage, honourCounts, honourLabel, INDIVIDUAL_AWARDS, programHonours, teamPicks } from './ceremony-model.ts';

interface SummaryProps {
  ceremony: AwardCeremony;
  programId: number;
  conference: string;
}

function ProgramSection({ ceremony, programId, conference }: SummaryProps) {
  const honours = programHonours(ceremony, programId);
  const counts = honourCounts(honours);
  return (
    <Section label="Your program" count={counts.honors}>
      <TileGrid columns={6} dense>
        <StatTile label="Honors" value={counts.honors} numeric tone={counts.honors > 0 ? 'team' : undefined} />
        <StatTile label="Player awards" value={counts.player} numeric />
        <StatTile label={awardLabel('all_american')} value={counts.all_american} numeric />
        <StatTile label={awardLabel('all_conference')} value={counts.all_conference} numeric />
        <StatTile label={awardLabel('all_defense')} value={counts.all_defense} numeric />
        <StatTile label={awardLabel('position_award')} value={counts.position_award} numeric />
      </TileGrid>
      {counts.honors === 0 ? (
        <EmptyState title="No honors this year" />
      ) : (
        <div className="award-finalists">
          {honours.coach.map((c, i) => (
            <CoachAwardCard key={`coach-${c.conference_id ?? 'n'}`} coach={c} label={coachHonour(c)} state={{ index: i, mine: true, revealed: true }} />
          ))}
          {honours.players.map((p, i) => (
            <AwardWinnerCard
              key={p.player.player_id}
              entry={p.player}
              label={honourLabel(p.honours[0]!, conference)}
              state={{ index: honours.coach.length + i, mine: true, revealed: true }}
              honours={p.honours.map((h) => honourLabel(h, conference))}
            />
          ))}
        </div>
      )}
    </Section>
  );
}

// The four single awards and Coach of the Year of one group, a placeholder for any not given.
function Winners({ ceremony, conferenceId, programId }: { ceremony: AwardCeremony; conferenceId: number | null; programId: number }) {
  const coach = coachStage(ceremony, conferenceId).winner;
  return (
    <div className="award-finalists">
      {INDIVIDUAL_AWARDS.map((kind, i) => {
        const winner = ceremony.awards.find((a) => a.kind === kind && a.conference_id === conferenceId);
        const label = awardLabel(kind);
        return winner ? (
          <AwardWinnerCard key={kind} entry={winner} label={label} state={{ index: i, mine: winner.program_id === programId, revealed: true }} />
        ) : (
          <div key={kind} className="award-card placeholder" aria-label={label}>
            <div className="award-card-band">
              <span className="award-card-label">{label}</span>
            </div>
            <span className="faint">Not awarded</span>
          </div>
        );
      })}
      {coach ? (
        <CoachAwardCard coach={coach} label={awardLabel('coach_of_year')} state={{ index: 4, mine: coach.program_id === programId, revealed: true }} />
      ) : (
        <div className="award-card placeholder" aria-label={awardLabel('coach_of_year')}>
          <div className="award-card-band">
            <span className="award-card-label">{awardLabel('coach_of_year')}</span>
          </div>
          <span className="faint">Not awarded</span>
        </div>
      )}
    </div>
  );
}

export function CeremonySummary({ ceremony, programId, conference }: SummaryProps) {
  const conf = ceremony.conference_id;
  // A one-team list is headed by its own group title; the three All-American teams (and an empty
  // list) by a section.
  const list = (kind: 'all_american' | 'all_conference' | 'all_defense' | 'position_award', id: number | null, title: string, teams = 1) => {
    const picks = teamPicks(ceremony, kind, id);
    const awards = <AwardList awards={picks} teams={teams} programId={programId} title={title} />;
    return teams > 1 || picks.length === 0 ? <Section label={title}>{awards}</Section> : <div className="ceremony-list">{awards}</div>;
  };
  return (
    <div className="ceremony-summary">
      <ProgramSection ceremony={ceremony} programId={programId} conference={conference} />
      <Section label="National">
        <Winners ceremony={ceremony} conferenceId={null} programId={programId} />
      </Section>
      {list('all_american', null, awardLabel('all_american'), 3)}
      {list('all_defense', null, awardLabel('all_defense'))}
      {list('position_award', null, awardLabel('position_award'))}
      <Section label={conference} actions={<ConferenceLink conference={conference} conferenceId={conf}>Conference page</ConferenceLink>}>
        <Winners ceremony={ceremony} conferenceId={conf} programId={programId} />
      </Section>
      {list('all_conference', conf, `All-${conference}`)}
      {list('all_defense', conf, `${conference} ${awardLabel('all_defense')}`)}
      {list('position_award', conf, `${conference} ${awardLabel('position_award')}`)}
    </div>
  );
}
