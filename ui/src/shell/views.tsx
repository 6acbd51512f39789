// The shell's screens by view key (the views themselves are described in view-records.ts): each
// is drawn from the props every view gets. The phase page is the view of the phase in play.
import type { ReactNode } from 'react';

import type { Phase } from '../api/index.ts';
import { GameDayPage } from '../screens/game/GameDayPage.tsx';
import { DevelopmentReport } from '../screens/players/DevelopmentReport.tsx';
import { RosterPage } from '../screens/players/RosterPage.tsx';
import { HomePage } from '../screens/season/HomePage.tsx';
import { ConferencePage } from '../screens/season/ConferencePage.tsx';
import { ProgramPage } from '../screens/season/ProgramPage.tsx';
import { SchedulePage } from '../screens/season/SchedulePage.tsx';
import { ScheduleSwapsPage } from '../screens/season/ScheduleSwapsPage.tsx';
import { SeasonPreviewPage } from '../screens/season/SeasonPreviewPage.tsx';
import { PostseasonPage } from '../screens/season/PostseasonPage.tsx';
import { ScoreboardPage } from '../screens/season/ScoreboardPage.tsx';
import { StandingsPage } from '../screens/season/StandingsPage.tsx';
import { LeaderboardsPage } from '../screens/season/LeaderboardsPage.tsx';
import { RankingsPage } from '../screens/season/RankingsPage.tsx';
import { PositionsPage } from '../screens/team/PositionsPage.tsx';
import { RotationPage } from '../screens/team/RotationPage.tsx';
import { StatsPage } from '../screens/team/StatsPage.tsx';
import { StrategyPage } from '../screens/team/StrategyPage.tsx';
import { CareerPage } from '../screens/history/CareerPage.tsx';
import { AwardsCeremonyPage } from '../screens/offseason/AwardsCeremonyPage.tsx';
import { ConferenceSummaryPage } from '../screens/offseason/ConferenceSummaryPage.tsx';
import { EvaluationPage } from '../screens/offseason/EvaluationPage.tsx';
import { PromotionPage } from '../screens/offseason/PromotionPage.tsx';
import { TeamReviewPage } from '../screens/offseason/TeamReviewPage.tsx';
import { FinancesPage } from '../screens/team/FinancesPage.tsx';
import { DraftPage } from '../screens/offseason/DraftPage.tsx';
import { TrainingPage } from '../screens/offseason/TrainingPage.tsx';
import { TurnoverPage } from '../screens/offseason/TurnoverPage.tsx';
import { NationalReview } from '../screens/history/NationalReview.tsx';
import { HistoryPage } from '../screens/history/HistoryPage.tsx';
import { ClassRankingsPage } from '../screens/recruiting/ClassRankingsPage.tsx';
import { RecruitingPage } from '../screens/recruiting/RecruitingPage.tsx';
import type { CoachSkillsView } from './mandate-labels.ts';
import type { ViewProps } from './view-props.ts';
import type { ViewKey } from './view-records.ts';

// What a few views need besides the props every view gets.
export interface ShellViewProps extends ViewProps {
  title: string;
  coach: CoachSkillsView | null;
  onSpent: (coach: CoachSkillsView) => void;
  conference: string | null;
}

type ViewEntry = (props: ShellViewProps) => ReactNode;

const PHASE_VIEWS: Partial<Record<Phase, ViewEntry>> = {
  postseason_wrap: (p) => <TeamReviewPage {...p} />,
  development: (p) => <DevelopmentReport {...p} />,
  preseason: (p) => <SeasonPreviewPage {...p} />,
  program_investment: (p) => <FinancesPage {...p} editable />,
  roster_attrition: (p) => <TurnoverPage {...p} mode="departures" />,
  recruiting: (p) => <RecruitingPage {...p} />,
  class_rankings: (p) => <ClassRankingsPage {...p} />,
};

const home: ViewEntry = (p) => <HomePage {...p} />;

const SCREENS: Record<ViewKey, ViewEntry> = {
  // A phase without a page of its own never shows 'phase' (the shell falls back to home).
  phase: (p) => (PHASE_VIEWS[p.game.phase] ?? home)(p),
  game: (p) => <GameDayPage {...p} />,
  home,
  'my-program': (p) => <ProgramPage {...p} />,
  program: (p) => <ProgramPage {...p} />,
  conference: (p) => <ConferencePage {...p} />,
  schedule: (p) => (p.game.phase === 'preseason' ? <ScheduleSwapsPage {...p} /> : <SchedulePage {...p} />),
  roster: (p) => <RosterPage {...p} />,
  rotation: (p) => <RotationPage {...p} />,
  strategy: (p) => <StrategyPage {...p} />,
  stats: (p) => <StatsPage {...p} />,
  finances: (p) => <FinancesPage {...p} editable={false} />,
  scoreboard: (p) => <ScoreboardPage {...p} />,
  standings: (p) => <StandingsPage {...p} />,
  rankings: (p) => <RankingsPage {...p} />,
  leaderboards: (p) => <LeaderboardsPage {...p} />,
  postseason: (p) => <PostseasonPage {...p} />,
  'class-rankings': (p) => <ClassRankingsPage {...p} />,
  career: (p) => <CareerPage {...p} />,
  history: (p) => <HistoryPage {...p} conference={p.roster?.program.conference ?? null} />,
  positions: (p) => <PositionsPage {...p} />,
  training: (p) => <TrainingPage {...p} />,
  draft: (p) => <DraftPage {...p} />,
  cuts: (p) => <TurnoverPage {...p} mode="cuts" />,
  national: (p) => <NationalReview programId={p.programId} year={p.game.year} eyebrow={p.eyebrow} actions={p.actions} version={p.version} />,
  'conference-summary': (p) => <ConferenceSummaryPage {...p} />,
  promotion: (p) => <PromotionPage {...p} />,
  awards: (p) => <AwardsCeremonyPage {...p} />,
  evaluation: (p) => <EvaluationPage {...p} />,
};

export function ShellView({ view, ...props }: ShellViewProps & { view: ViewKey }) {
  return <>{SCREENS[view](props)}</>;
}
