// The recruiting page's state and actions: its loads, the busy wrapper every command but
// target_recruit runs through, the pitch in play, receipts, the scouting reveal, the week's
// dialogs and the signing picks.
import { useCallback, useEffect, useRef, useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { AutoWeekReport, Pitch, RecruitRow, SigningReport, StaffPitchRow, WeekReport } from '../../api/index.ts';
import { useAction, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { pitchReceipt, type PitchSnapshot } from './pitch-model.ts';
import type { Receipt } from './RecruitPanel.tsx';
import { coachLeft, midEstimate, revealDirection, unusedActions, weekRose, SIGNING_WEEK } from './recruiting-model.ts';
import type { RevealMark } from './board-columns.tsx';

export const AUTO_PITCH_KEY = 'autoPitch';
export const primerKey = (kind: 'recruiting' | 'signing') => `${kind}-primer-seen`;

function readFlag(key: string): boolean {
  try {
    return localStorage.getItem(key) === '1';
  } catch {
    return false;
  }
}

function writeFlag(key: string, on: boolean): void {
  try {
    localStorage.setItem(key, on ? '1' : '0');
  } catch {
    // A refused write only means the choice is not remembered.
  }
}

export interface OpenPitch {
  pitch: Pitch;
  snapshot: PitchSnapshot;
  recruitName: string;
  coach: StaffPitchRow;
}

export const REVEAL_MS = 1400;

export function useRecruitingPage({ game, version, onState, onUnused }: Pick<ViewProps, 'game' | 'version' | 'onState' | 'onUnused'>) {
  const week = game.recruiting_week;
  const [refresh, setRefresh] = useState(0);
  const reload = useCallback(() => setRefresh((n) => n + 1), []);
  const recruits = useViewData(commandClient.recruits, [version, refresh]);
  const state = useViewData(commandClient.recruitingState, [version, refresh]);
  const action = useAction(onState);
  const [targetError, setTargetError] = useState<unknown>(undefined);
  const [overrides, setOverrides] = useState<ReadonlyMap<number, boolean>>(new Map());
  const [pitch, setPitch] = useState<OpenPitch | null>(null);
  const [receipt, setReceipt] = useState<Receipt | null>(null);
  const [reveal, setReveal] = useState<RevealMark | null>(null);
  const pendingReveal = useRef<{ id: number; before: number | null } | null>(null);
  const [weekResults, setWeekResults] = useState<AutoWeekReport | null>(null);
  const [weekReport, setWeekReport] = useState<WeekReport | null>(null);
  const [signingReport, setSigningReport] = useState<SigningReport | null>(null);
  const [primer, setPrimer] = useState<'recruiting' | 'signing' | null>(null);
  const [autoPitch, setAutoPitchState] = useState(() => readFlag(AUTO_PITCH_KEY));
  const [picks, setPicks] = useState<ReadonlySet<number>>(new Set());

  // The list as the user sees it: a target toggled shows at once, before its answer.
  const loaded = recruits.data;
  useEffect(() => setOverrides(new Map()), [loaded]);
  const rows: RecruitRow[] | undefined = loaded?.map((r) => (overrides.has(r.id) ? { ...r, target: overrides.get(r.id)! } : r));

  // A fresh scouting report marks his row for a moment with how far his estimate moved.
  useEffect(() => {
    const wait = pendingReveal.current;
    const row = wait && loaded?.find((r) => r.id === wait.id);
    if (!wait || !row?.scouted) return;
    pendingReveal.current = null;
    const after = midEstimate(row.ovr);
    setReveal({ id: row.id, dir: revealDirection(wait.before, after), delta: wait.before !== null && after !== null ? Math.round(after - wait.before) : 0 });
    const timer = setTimeout(() => setReveal(null), REVEAL_MS);
    return () => clearTimeout(timer);
  }, [loaded]);

  const unused = unusedActions(state.data, week);
  useEffect(() => onUnused(unused), [onUnused, unused.pitches, unused.scouts]); // eslint-disable-line react-hooks/exhaustive-deps

  // Picks follow the staff's recommendations whenever a new wave or new advice arrives.
  const rec = state.data && week === SIGNING_WEEK ? `${state.data.wave}|${state.data.recommended_signings.join(',')}` : null;
  useEffect(() => {
    if (rec !== null) setPicks(new Set(state.data!.recommended_signings));
  }, [rec]); // eslint-disable-line react-hooks/exhaustive-deps

  // The primer of the stage opens by itself until it has been read once.
  useEffect(() => {
    if (week >= 1 && week <= 4 && !readFlag(primerKey('recruiting'))) setPrimer('recruiting');
    else if (week === SIGNING_WEEK && !readFlag(primerKey('signing'))) setPrimer('signing');
  }, [week]);

  const { run } = action;
  const openWeekReport = useCallback(async () => {
    const report = await run(commandClient.recruitingWeekReport);
    if (report) setWeekReport(report);
  }, [run]);

  // A week that rose since the page last looked opens the report of the week that ended.
  useEffect(() => {
    if (weekRose(game.save_id, game.year, week)) void openWeekReport();
  }, [game.save_id, game.year, week, openWeekReport]);

  const closePrimer = () => {
    if (primer) writeFlag(primerKey(primer), true);
    setPrimer(null);
  };

  const setAutoPitch = (on: boolean) => {
    setAutoPitchState(on);
    writeFlag(AUTO_PITCH_KEY, on);
  };

  const toggleTarget = async (r: RecruitRow, on: boolean) => {
    setOverrides((m) => new Map(m).set(r.id, on));
    setTargetError(undefined);
    try {
      await commandClient.targetRecruit(r.id, on);
    } catch (e) {
      setTargetError(e ?? 'failed');
      reload();
    }
  };

  const scout = async (r: RecruitRow) => {
    const s = state.data;
    if (!s) return;
    const before = midEstimate(r.ovr);
    const done = await run(() => commandClient.scout(r.id));
    if (done === undefined) return;
    setReceipt({ kind: 'scout', recruitId: r.id, left: Math.max(0, s.scouts_max - s.scouts_used - 1), max: s.scouts_max });
    pendingReveal.current = { id: r.id, before };
    reload();
  };

  const startPitch = async (r: RecruitRow, coach: StaffPitchRow, snapshot: PitchSnapshot) => {
    const started = await run(() => (autoPitch ? commandClient.pitchAuto(r.id, coach.coach_id) : commandClient.pitchStart(r.id, coach.coach_id)));
    if (!started) return;
    setPitch({ pitch: started, snapshot, recruitName: `${r.first_name} ${r.last_name}`, coach });
    if (started.status !== 'open') reload();
  };

  const play = async (card: number | null) => {
    const next = await run(() => commandClient.pitchPlay(card));
    if (!next) return;
    setPitch((p) => (p ? { ...p, pitch: next } : p));
    if (next.status !== 'open') reload();
  };

  // Closing a finished pitch leaves its receipt; the caller moves the selection on.
  const closePitch = (): number | null => {
    if (!pitch || pitch.pitch.status === 'open') return null;
    const coach = state.data?.coaches.find((c) => c.coach_id === pitch.coach.coach_id) ?? pitch.coach;
    setReceipt(pitchReceipt(pitch.pitch, pitch.snapshot.rank, pitch.coach.name, coachLeft(coach)));
    setPitch(null);
    return pitch.pitch.recruit_id;
  };

  const finishWeek = async () => {
    const report = await run(commandClient.autoRecruitWeek);
    if (report) setWeekResults(report);
    reload();
  };

  const suggest = async () => {
    const added = await run(commandClient.suggestTargets);
    reload();
    return added !== undefined;
  };

  const sign = async (): Promise<boolean> => {
    const answer = await run(
      () => commandClient.signRecruits([...picks]),
      (a) => a.game,
    );
    if (!answer) return false;
    setPicks(new Set());
    setSigningReport(answer.report);
    return true;
  };

  return {
    week,
    rows,
    recruits,
    state,
    action,
    error: action.error ?? targetError ?? recruits.error ?? state.error,
    reload,
    refresh,
    pitch,
    receipt,
    reveal,
    weekResults,
    closeWeekResults: () => setWeekResults(null),
    weekReport,
    openWeekReport,
    closeWeekReport: () => setWeekReport(null),
    signingReport,
    closeSigningReport: () => setSigningReport(null),
    primer,
    openPrimer: setPrimer,
    closePrimer,
    autoPitch,
    setAutoPitch,
    picks,
    setPicks,
    toggleTarget,
    scout,
    startPitch,
    play,
    closePitch,
    finishWeek,
    suggest,
    sign,
  };
}

export type RecruitingPageState = ReturnType<typeof useRecruitingPage>;
