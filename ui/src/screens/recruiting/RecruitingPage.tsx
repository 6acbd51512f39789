// The recruiting phase's page. Weeks 1 to 4 work the targets and the board with scouting and
// pitches; week 5 is Signing Day, wave by wave; week 6 shows the class as it was signed. Lists on
// the left, the chosen recruit on the right, and the week's dialogs over them.
import { useEffect, useRef, useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { RecruitRow, StaffPitchRow } from '../../api/index.ts';
import { EmptyState, ErrorLine, SegmentedControl, Skeleton, useViewData, DetailPane } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import type { ColumnContext } from './board-columns.tsx';
import { PitchDialog } from './PitchDialog.tsx';
import { Primer } from './Primers.tsx';
import { RecruitBoard } from './RecruitBoard.tsx';
import { RecruitingHeader } from './RecruitingHeader.tsx';
import { RecruitPanel } from './RecruitPanel.tsx';
import {
  buildBoard,
  coachLeft,
  coachOrder,
  defaultSegment,
  isPitchingWeek,
  nextTarget,
  pickSelection,
  rememberedFilters,
  rememberFilters,
  SIGNING_WEEK,
  sortTargets,
  type BoardFilters,
  type BoardSegment,
} from './recruiting-model.ts';
import { RosterBoard } from './RosterBoard.tsx';
import { SigningBar } from './SigningBar.tsx';
import { LeadsTable, WaitingTable } from './SigningTables.tsx';
import { SigningResults } from './SigningResults.tsx';
import { leadsOf, waitingOf } from './signing-model.ts';
import { TargetsTable, WeekBar } from './TargetsTab.tsx';
import { useRecruitingPage } from './useRecruitingPage.ts';
import { WeekReportDialog, WeekResultsDialog } from './WeekDialogs.tsx';
import { useRecruitingKeys } from './useRecruitingKeys.ts';

type Tab = 'targets' | 'board' | 'roster' | 'leads' | 'waiting';

const defaultTab = (week: number): Tab => (week === SIGNING_WEEK ? 'leads' : isPitchingWeek(week) ? 'targets' : 'board');

export function RecruitingPage(props: ViewProps) {
  const { game, roster, programId } = props;
  const page = useRecruitingPage(props);
  const { week, rows, state, action } = page;
  const school = roster ? { name: roster.program.school, colors: roster.program.colors } : { name: '', colors: { primary: '#777', secondary: '#333' } };

  const [tab, setTab] = useState<Tab>(() => defaultTab(week));
  const [segment, setSegment] = useState<BoardSegment>(() => defaultSegment(week));
  const [filters, setFiltersState] = useState<BoardFilters>(() => rememberedFilters(game.save_id));
  const setFilters = (f: BoardFilters) => {
    setFiltersState(f);
    rememberFilters(game.save_id, f);
  };
  const [chosen, setChosen] = useState<number | null>(null);

  // A new week, Signing Day or the end of signing starts the lists afresh; the tab of the
  // pitching weeks stays where the user put it (unless it is one of Signing Day's own).
  const stage = `${week}|${game.can_advance}`;
  const seenStage = useRef(stage);
  useEffect(() => {
    if (seenStage.current === stage) return;
    seenStage.current = stage;
    setTab((t) => (week === SIGNING_WEEK || t === 'leads' || t === 'waiting' ? defaultTab(week) : t));
    setSegment(defaultSegment(week));
    page.setPicks(new Set());
  }, [stage]); // eslint-disable-line react-hooks/exhaustive-deps

  const all = rows ?? [];
  const board = buildBoard(all, filters, segment, week, school.name);
  const targets = sortTargets(all);
  const leads = leadsOf(all);
  const waiting = waitingOf(all);
  const shownTab: Tab = week >= 6 ? 'board' : tab;
  const visible =
    shownTab === 'targets' ? targets : shownTab === 'leads' ? leads : shownTab === 'waiting' ? waiting : shownTab === 'board' ? board.rows.slice(0, 400) : [];
  const selected = rows ? pickSelection(chosen, visible, all, week, week === SIGNING_WEEK ? [leads, waiting, board.rows] : [board.rows]) : null;

  const detail = useViewData(selected ? () => commandClient.recruit(selected.id) : null, [selected?.id, props.version, page.refresh]);
  const shownDetail = detail.data && selected && detail.data.recruit.id === selected.id ? detail.data : null;

  const startPitch = (coach: StaffPitchRow) => {
    if (!selected) return;
    const lines = shownDetail ? [...shownDetail.top, ...(shownDetail.mine ? [shownDetail.mine] : [])] : [];
    const mine = lines.find((l) => l.program_id === programId);
    void page.startPitch(selected, coach, { interest: mine?.total ?? selected.interest, rank: selected.rank, lines });
  };

  const closePitch = () => {
    const id = page.closePitch();
    if (id !== null && shownTab === 'targets' && isPitchingWeek(week)) {
      const next = nextTarget(targets, id);
      if (next) setChosen(next.id);
    }
  };

  const dialogOpen = page.pitch !== null || page.weekResults !== null || page.signingReport !== null || page.weekReport !== null || page.primer !== null;
  const canScout = !!selected && isPitchingWeek(week) && selected.signed_with === null && !selected.scouted && !!state.data && state.data.scouts_used < state.data.scouts_max;
  const canPitch = !!selected && !!shownDetail && isPitchingWeek(week) && selected.signed_with === null && !selected.pitched_this_week && page.pitch === null;
  useRecruitingKeys({
    enabled: !dialogOpen && !action.busy,
    onScout: () => canScout && selected && void page.scout(selected),
    onCoach: (n) => {
      const coach = state.data ? coachOrder(state.data.coaches)[n] : undefined;
      if (canPitch && coach && coachLeft(coach) > 0) startPitch(coach);
    },
  });

  const columns: ColumnContext = { week, onTarget: (r, on) => void page.toggleTarget(r, on), reveal: page.reveal };
  const select = (r: RecruitRow) => setChosen(r.id);
  const error = <ErrorLine error={page.error} />;

  const tabOptions =
    week === SIGNING_WEEK
      ? [
          { value: 'leads' as Tab, label: 'Your Leads', count: leads.length },
          { value: 'waiting' as Tab, label: 'Waiting On', count: waiting.length },
          { value: 'board' as Tab, label: 'Board' },
          { value: 'roster' as Tab, label: 'Roster' },
        ]
      : [
          { value: 'targets' as Tab, label: 'Targets', count: targets.length },
          { value: 'board' as Tab, label: 'Board' },
          { value: 'roster' as Tab, label: 'Roster' },
        ];

  const rosterPicks = week === SIGNING_WEEK ? leads.filter((r) => page.picks.has(r.id)) : targets.filter((r) => r.rank === 1);

  let content;
  if (shownTab === 'board') {
    content = (
      <RecruitBoard
        board={board}
        week={week}
        segment={segment}
        onSegment={setSegment}
        filters={filters}
        onFilters={setFilters}
        selectedId={selected?.id ?? null}
        onSelect={select}
        columns={columns}
        error={error}
      />
    );
  } else if (shownTab === 'targets') {
    content = <TargetsTable rows={targets} columns={columns} selectedId={selected?.id ?? null} onSelect={select} onSuggest={() => void suggestAndShow()} onBoard={() => setTab('board')} />;
  } else if (shownTab === 'leads') {
    content = <LeadsTable rows={leads} picks={page.picks} onPicks={page.setPicks} openSpots={state.data?.open_slots ?? 0} selectedId={selected?.id ?? null} onSelect={select} reveal={page.reveal} />;
  } else if (shownTab === 'waiting') {
    content = <WaitingTable rows={waiting} selectedId={selected?.id ?? null} onSelect={select} reveal={page.reveal} />;
  } else {
    content = <RosterBoard players={roster?.players ?? []} picks={rosterPicks} label={week === SIGNING_WEEK ? 'this wave' : 'leading'} selectedId={selected?.id ?? null} onSelect={select} />;
  }

  async function suggestAndShow() {
    if (await page.suggest()) setTab('targets');
  }

  const panel =
    selected && shownDetail && state.data ? (
      <RecruitPanel
        detail={shownDetail}
        row={selected}
        state={state.data}
        week={week}
        school={school}
        programId={programId}
        receipt={page.receipt}
        busy={action.busy}
        pitchOpen={page.pitch !== null}
        autoPitch={page.autoPitch}
        onAutoPitch={page.setAutoPitch}
        onTarget={columns.onTarget}
        onScout={() => void page.scout(selected)}
        onPitch={startPitch}
      />
    ) : (
      <DetailPane>{rows && board.rows.length === 0 && visible.length === 0 ? <EmptyState title="No recruits" /> : <Skeleton rows={6} />}</DetailPane>
    );

  return (
    <>
      <RecruitingHeader
        eyebrow={props.eyebrow}
        actions={props.actions}
        week={week}
        state={state.data}
        busy={action.busy}
        onPrimer={() => page.openPrimer(week === SIGNING_WEEK ? 'signing' : 'recruiting')}
        onFinishWeek={() => void page.finishWeek()}
      />
      {!rows || !state.data ? (
        <>
          {error}
          <Skeleton />
        </>
      ) : (
        <div className="view-split recruiting-layout">
          <div className="recruiting-main">
            {isPitchingWeek(week) && (
              <WeekBar rows={all} week={week} openSpots={state.data.open_slots} busy={action.busy} onReport={() => void page.openWeekReport()} onSuggest={() => void suggestAndShow()} />
            )}
            {week === SIGNING_WEEK && <SigningBar state={state.data} leads={leads} picks={page.picks} onPicks={page.setPicks} busy={action.busy} onSign={() => void signAndShow()} />}
            {week < 6 && (
              <div className="toolbar recruiting-tabs">
                <SegmentedControl label={week === SIGNING_WEEK ? 'Signing Day view' : 'Recruiting view'} options={tabOptions} value={tab} onChange={setTab} />
                {shownTab !== 'board' && error}
              </div>
            )}
            {content}
          </div>
          {panel}
        </div>
      )}
      {page.pitch && (
        <PitchDialog
          pitch={page.pitch.pitch}
          recruitName={page.pitch.recruitName}
          coachName={page.pitch.coach.name}
          snapshot={page.pitch.snapshot}
          programId={programId}
          busy={action.busy}
          onPlay={(c) => void page.play(c)}
          onClose={closePitch}
        />
      )}
      {page.weekResults && <WeekResultsDialog report={page.weekResults} onClose={page.closeWeekResults} />}
      {page.signingReport && <SigningResults report={page.signingReport} rows={all} onClose={page.closeSigningReport} />}
      {page.weekReport && !page.primer && <WeekReportDialog report={page.weekReport} onClose={page.closeWeekReport} />}
      {page.primer && <Primer kind={page.primer} week={week} programId={programId} conference={roster?.program.conference ?? null} onClose={page.closePrimer} />}
    </>
  );

  async function signAndShow() {
    if (await page.sign()) {
      setTab('leads');
      setChosen(null);
    }
  }
}
