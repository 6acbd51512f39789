// The shell's views by key: each is drawn from the props every view gets. The phase page is
// the view of the phase in play. Views still to be built show a plain page under their title,
// so every navigation target and phase action already works.
import type { ReactNode } from 'react';

import type { Phase } from '../api/index.ts';
import { EmptyState, PageHeader } from '../kit/index.ts';
import { GameDayPage } from '../screens/game/GameDayPage.tsx';
import { DevelopmentReport } from '../screens/players/DevelopmentReport.tsx';
import { RosterPage } from '../screens/players/RosterPage.tsx';
import { HomePage } from '../screens/season/HomePage.tsx';
import { ConferencePage } from '../screens/season/ConferencePage.tsx';
import { ProgramPage } from '../screens/season/ProgramPage.tsx';
import { SchedulePage } from '../screens/season/SchedulePage.tsx';
import { ScoreboardPage } from '../screens/season/ScoreboardPage.tsx';
import { StandingsPage } from '../screens/season/StandingsPage.tsx';
import { LeaderboardsPage } from '../screens/season/LeaderboardsPage.tsx';
import { RankingsPage } from '../screens/season/RankingsPage.tsx';
import { StatsPage } from '../screens/team/StatsPage.tsx';
import { ClassRankingsPage } from '../screens/recruiting/ClassRankingsPage.tsx';
import { RecruitingPage } from '../screens/recruiting/RecruitingPage.tsx';
import { CoachPoints, MandateCard } from './MandateCard.tsx';
import type { CoachSkillsView } from './mandate-labels.ts';
import type { ViewProps } from './view-props.ts';
import type { ViewKey } from './views-keys.ts';

// What only the shell's own stand-ins need besides the props every view gets.
export interface ShellViewProps extends ViewProps {
  title: string;
  coach: CoachSkillsView | null;
  onSpent: (coach: CoachSkillsView) => void;
  conference: string | null;
}

type ViewEntry = (props: ShellViewProps) => ReactNode;

const PHASE_VIEWS: Partial<Record<Phase, ViewEntry>> = {
  development: (p) => <DevelopmentReport {...p} />,
  recruiting: (p) => <RecruitingPage {...p} />,
  class_rankings: (p) => <ClassRankingsPage {...p} />,
};

const VIEWS: Record<ViewKey, ViewEntry> = {
  phase: (p) => (PHASE_VIEWS[p.game.phase] ?? placeholder)(p),
  game: (p) => <GameDayPage {...p} />,
  home: (p) => <HomePage {...p} />,
  'my-program': (p) => <ProgramPage {...p} />,
  program: (p) => <ProgramPage {...p} />,
  conference: (p) => <ConferencePage {...p} />,
  schedule: (p) => <SchedulePage {...p} />,
  roster: (p) => <RosterPage {...p} />,
  rotation: placeholder,
  strategy: placeholder,
  stats: (p) => <StatsPage {...p} />,
  finances: placeholder,
  scoreboard: (p) => <ScoreboardPage {...p} />,
  standings: (p) => <StandingsPage {...p} />,
  rankings: (p) => <RankingsPage {...p} />,
  leaderboards: (p) => <LeaderboardsPage {...p} />,
  postseason: placeholder,
  'class-rankings': (p) => <ClassRankingsPage {...p} />,
  career: (p) => <CareerStandIn {...p} />,
  history: placeholder,
  positions: placeholder,
  training: placeholder,
  draft: placeholder,
  cuts: placeholder,
  national: placeholder,
  'conference-summary': placeholder,
  promotion: placeholder,
  awards: placeholder,
  evaluation: (p) => <CareerStandIn {...p} />,
};

export function ShellView({ view, ...props }: ShellViewProps & { view: ViewKey }) {
  return <>{VIEWS[view](props)}</>;
}

function Header({ eyebrow, title, actions }: Pick<ShellViewProps, 'eyebrow' | 'title' | 'actions'>) {
  return (
    <PageHeader eyebrow={eyebrow} title={title}>
      {actions}
    </PageHeader>
  );
}

function placeholder(p: ShellViewProps): ReactNode {
  return (
    <>
      <Header {...p} />
      <Placeholder label={p.title} />
    </>
  );
}

function Placeholder({ label, children }: { label: string; children?: ReactNode }) {
  return (
    <div className="view-placeholder" data-view-placeholder={label}>
      <EmptyState title={label}>
        <p className="faint">This page opens here in a coming version.</p>
        {children}
      </EmptyState>
    </div>
  );
}

// The mandate card and the skill points, until the career pages arrive.
function CareerStandIn(p: ShellViewProps) {
  return (
    <>
      <Header {...p} />
      <div className="stack">
        <MandateCard version={p.version} />
        {p.coach && <CoachPoints coach={p.coach} onSpent={p.onSpent} />}
        <Placeholder label={p.title} />
      </div>
    </>
  );
}
