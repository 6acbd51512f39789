import assert from 'node:assert/strict';
import { afterEach, beforeEach, describe, test } from 'node:test';

import { COMMAND_NAMES } from './commands.ts';
import { commandClient, type CommandClient } from './client.ts';
import { invokeCommand, NO_SHELL_TEXT } from './invoke.ts';
import { forgetReads } from './read-cache.ts';
import type { RecordScope, RecordSpan } from './records.ts';
import { defaultRules, FIELD_SIZES } from './rules.ts';

interface Sent {
  command: string;
  args: unknown;
  options: unknown;
  argCount: number;
}

let sent: Sent[] = [];
let answer: (command: string) => Promise<unknown> = () => Promise.resolve(null);
const g = globalThis as { quillShell?: unknown };

beforeEach(() => {
  // Each case sends its own request, not one a case before it had answered.
  forgetReads();
  sent = [];
  answer = () => Promise.resolve(null);
  g.quillShell = {
    invoke(command: string, args: unknown, options: unknown) {
      // What crosses the channel is JSON text, so compare what survives stringification.
      sent.push({ command, args: JSON.parse(JSON.stringify(args)), options, argCount: arguments.length });
      return answer(command);
    },
  };
});

afterEach(() => {
  delete g.quillShell;
});

const last = () => {
  assert.equal(sent.length, 1, 'exactly one call per method');
  return sent[0]!;
};

type Case = [label: string, run: (c: CommandClient) => Promise<unknown>, command: string, args: object];

const plan = { strategy: { tempo: 'fast' as const } };
const card = { order: [1, 2, 3, 4, 5], minutes: [30, 30, 30, 30, 30] };
const scope: RecordScope = { kind: 'national' };
const span: RecordSpan = { kind: 'career' };
const universe = { name: 'U', naming: {}, conferences: [], programs: [] };
const settings = { fullscreen: true, reduce_motion: false };

// Every method of the client and the exact object it sends.
const cases: Case[] = [
  ['listSaves', (c) => c.listSaves(), 'list_saves', {}],
  ['createSave name only', (c) => c.createSave('My League'), 'create_save', { name: 'My League', universe: null, rules: null }],
  ['createSave all', (c) => c.createSave('L', universe, defaultRules), 'create_save', { name: 'L', universe, rules: defaultRules }],
  ['leagueRules', (c) => c.leagueRules(), 'league_rules', {}],
  ['openSave', (c) => c.openSave('my-league'), 'open_save', { id: 'my-league' }],
  ['deleteSave', (c) => c.deleteSave('my-league'), 'delete_save', { id: 'my-league' }],
  ['closeSave', (c) => c.closeSave(), 'close_save', {}],
  ['gameState', (c) => c.gameState(), 'game_state', {}],
  ['getSettings', (c) => c.getSettings(), 'get_settings', {}],
  ['setSettings', (c) => c.setSettings(settings), 'set_settings', { settings }],
  ['appInfo', (c) => c.appInfo(), 'app_info', {}],
  ['openFolder', (c) => c.openFolder('logs'), 'open_folder', { kind: 'logs' }],
  ['quitApp', (c) => c.quitApp(), 'quit_app', {}],
  ['logError', (c) => c.logError('boom'), 'log_error', { message: 'boom' }],
  ['reportCrash', (c) => c.reportCrash('m', 'd'), 'report_crash', { message: 'm', detail: 'd' }],
  ['lastCrash', (c) => c.lastCrash(), 'last_crash', {}],
  ['dismissCrash', (c) => c.dismissCrash(), 'dismiss_crash', {}],

  ['listUniverses', (c) => c.listUniverses(), 'list_universes', {}],
  ['universeDetail', (c) => c.universeDetail('u1'), 'universe_detail', { id: 'u1' }],
  ['importUniverse', (c) => c.importUniverse('N', [{ name: 'a.csv', text: 'x' }]), 'import_universe', { name: 'N', files: [{ name: 'a.csv', text: 'x' }] }],
  ['saveUniverse', (c) => c.saveUniverse(universe), 'save_universe', { universe }],
  ['addSampleUniverse', (c) => c.addSampleUniverse(), 'add_sample_universe', {}],
  ['deleteUniverse', (c) => c.deleteUniverse('u1'), 'delete_universe', { id: 'u1' }],
  ['showUniverseFiles', (c) => c.showUniverseFiles('u1'), 'show_universe_files', { id: 'u1' }],
  ['listPrograms', (c) => c.listPrograms(), 'list_programs', {}],
  ['programPreview', (c) => c.programPreview(7), 'program_preview', { programId: 7 }],
  ['chooseProgram', (c) => c.chooseProgram(7, 'A', 'B', [34, 33, 33]), 'choose_program', { programId: 7, firstName: 'A', lastName: 'B', recruiting: 34, scouting: 33, development: 33 }],

  ['sim word', (c) => c.sim('week'), 'sim', { scope: 'week' }],
  ['sim to week', (c) => c.sim({ to_week: 9 }), 'sim', { scope: { to_week: 9 } }],
  ['playNextGame', (c) => c.playNextGame(), 'play_next_game', {}],
  ['setManaged', (c) => c.setManaged(12, true), 'set_managed', { gameId: 12, on: true }],
  ['gameDay', (c) => c.gameDay(), 'game_day', {}],
  ['startGame', (c) => c.startGame(), 'start_game', {}],
  ['gameAction', (c) => c.gameAction({ kind: 'timeout' }), 'game_action', { action: { kind: 'timeout' } }],
  ['gameSim', (c) => c.gameSim('half'), 'game_sim', { until: 'half' }],
  ['rotation', (c) => c.rotation(), 'rotation', {}],
  ['saveRotation', (c) => c.saveRotation(card), 'save_rotation', { card }],
  ['resetRotation', (c) => c.resetRotation(), 'reset_rotation', {}],
  ['rotationUnits', (c) => c.rotationUnits(card), 'rotation_units', { card }],
  ['strategy', (c) => c.strategy(), 'strategy', {}],
  ['saveStrategy', (c) => c.saveStrategy(plan), 'save_strategy', { plan }],
  ['resetStrategy', (c) => c.resetStrategy(), 'reset_strategy', {}],
  ['projectStrategy plan only', (c) => c.projectStrategy(plan), 'project_strategy', { plan, recalculate: false }],
  ['projectStrategy recalculate', (c) => c.projectStrategy(plan, true), 'project_strategy', { plan, recalculate: true }],

  ['advance', (c) => c.advance(), 'advance', {}],

  ['roster', (c) => c.roster(3), 'roster', { programId: 3 }],
  ['playerRatings', (c) => c.playerRatings(), 'player_ratings', {}],
  ['schedule', (c) => c.schedule(3), 'schedule', { programId: 3 }],
  ['nationalGames', (c) => c.nationalGames(4), 'national_games', { week: 4 }],
  ['weekNotes', (c) => c.weekNotes(4), 'week_notes', { week: 4 }],
  ['netMoves', (c) => c.netMoves(4), 'net_moves', { week: 4 }],
  ['standings', (c) => c.standings(), 'standings', {}],
  ['boxScore', (c) => c.boxScore(55), 'box_score', { gameId: 55 }],
  ['gamePreview', (c) => c.gamePreview(55), 'game_preview', { gameId: 55 }],
  ['teamStats', (c) => c.teamStats(3), 'team_stats', { programId: 3 }],
  ['leagueTeamStats', (c) => c.leagueTeamStats(2028), 'league_team_stats', { season: 2028 }],
  ['teamRanks', (c) => c.teamRanks(3), 'team_ranks', { programId: 3 }],
  ['homeWeek', (c) => c.homeWeek(3), 'home_week', { programId: 3 }],
  ['brackets', (c) => c.brackets(), 'brackets', {}],

  ['recruits', (c) => c.recruits(), 'recruits', {}],
  ['classRankings', (c) => c.classRankings(), 'class_rankings', {}],
  ['recruit', (c) => c.recruit(91), 'recruit', { id: 91 }],
  ['recruitingState', (c) => c.recruitingState(), 'recruiting_state', {}],
  ['targetRecruit', (c) => c.targetRecruit(91, false), 'target_recruit', { recruitId: 91, on: false }],
  ['suggestTargets', (c) => c.suggestTargets(), 'suggest_targets', {}],
  ['recruitingWeekReport', (c) => c.recruitingWeekReport(), 'recruiting_week_report', {}],
  ['scout', (c) => c.scout(91), 'scout', { recruitId: 91 }],
  ['pitchStart', (c) => c.pitchStart(91, 5), 'pitch_start', { recruitId: 91, coachId: 5 }],
  ['pitchAuto', (c) => c.pitchAuto(91, 5), 'pitch_auto', { recruitId: 91, coachId: 5 }],
  ['pitchPlay card', (c) => c.pitchPlay(2), 'pitch_play', { card: 2 }],
  ['pitchPlay bank', (c) => c.pitchPlay(null), 'pitch_play', { card: null }],
  ['autoRecruitWeek', (c) => c.autoRecruitWeek(), 'auto_recruit_week', {}],
  ['endRecruitingWeek', (c) => c.endRecruitingWeek(), 'end_recruiting_week', {}],
  ['signRecruits', (c) => c.signRecruits([91, 92]), 'sign_recruits', { recruitIds: [91, 92] }],
  ['finishSigning', (c) => c.finishSigning(), 'finish_signing', {}],

  ['tierUniverse', (c) => c.tierUniverse(universe), 'tier_universe', { universe }],
  ['budget', (c) => c.budget(), 'budget', {}],
  ['setAllocation', (c) => c.setAllocation(40, 60), 'set_allocation', { development: 40, recruiting: 60 }],
  ['allocationForecast', (c) => c.allocationForecast(40, 60), 'allocation_forecast', { development: 40, recruiting: 60 }],
  ['startProject', (c) => c.startProject('arena'), 'start_project', { facility: 'arena' }],
  ['renovate', (c) => c.renovate('arena'), 'renovate', { facility: 'arena' }],
  ['coachMarket', (c) => c.coachMarket(), 'coach_market', {}],
  ['fireCoach', (c) => c.fireCoach(8), 'fire_coach', { coachId: 8 }],
  ['hireCoach', (c) => c.hireCoach(8), 'hire_coach', { coachId: 8 }],
  ['training', (c) => c.training(), 'training', {}],
  ['train', (c) => c.train(21, 3), 'train', { playerId: 21, rating: 3 }],
  ['positionBoard', (c) => c.positionBoard(), 'position_board', {}],
  ['relistPlayer', (c) => c.relistPlayer(21, 'SF'), 'relist_player', { playerId: 21, position: 'SF' }],
  ['swapSlate', (c) => c.swapSlate(), 'swap_slate', {}],
  ['swapOptions', (c) => c.swapOptions(55), 'swap_options', { gameId: 55 }],
  ['swapOpponent', (c) => c.swapOpponent(55, 3), 'swap_opponent', { gameId: 55, programId: 3 }],
  ['conferenceSummary', (c) => c.conferenceSummary(), 'conference_summary', {}],
  ['promotions', (c) => c.promotions(3), 'promotions', { programId: 3 }],
  ['conferenceRevenueReview', (c) => c.conferenceRevenueReview(3), 'conference_revenue_review', { programId: 3 }],
  ['releasePlayer', (c) => c.releasePlayer(21), 'release_player', { playerId: 21 }],
  ['developmentReport', (c) => c.developmentReport(3), 'development_report', { programId: 3 }],
  ['acceptInvite', (c) => c.acceptInvite(2), 'accept_invite', { conferenceId: 2 }],

  ['mandate', (c) => c.mandate(), 'mandate', {}],
  ['evaluation', (c) => c.evaluation(), 'evaluation', {}],
  ['acceptOffer', (c) => c.acceptOffer(3), 'accept_offer', { programId: 3 }],
  ['spendCoachPoints', (c) => c.spendCoachPoints([1, 2, 3]), 'spend_coach_points', { recruiting: 1, scouting: 2, development: 3 }],
  ['coachEffects', (c) => c.coachEffects([4, 5, 6]), 'coach_effects', { recruiting: 4, scouting: 5, development: 6 }],
  ['coachingCareer', (c) => c.coachingCareer(), 'coaching_career', {}],
  ['coachHistory', (c) => c.coachHistory(8), 'coach_history', { coachId: 8 }],

  ['standingsOdds', (c) => c.standingsOdds(), 'standings_odds', {}],
  ['seasonPreview', (c) => c.seasonPreview(), 'season_preview', {}],
  ['preseasonPoll without year', (c) => c.preseasonPoll(), 'preseason_poll', { year: null }],
  ['preseasonPoll with year', (c) => c.preseasonPoll(2029), 'preseason_poll', { year: 2029 }],

  ['careerPennants', (c) => c.careerPennants(), 'career_pennants', {}],
  ['seasonReview', (c) => c.seasonReview(), 'season_review', {}],
  ['programHistory', (c) => c.programHistory(3), 'program_history', { programId: 3 }],
  ['hometownMap', (c) => c.hometownMap(3), 'hometown_map', { programId: 3 }],
  ['recordsMeta', (c) => c.recordsMeta(), 'records_meta', {}],
  ['leaders', (c) => c.leaders(span, scope), 'leaders', { span, scope }],
  ['leaderboard', (c) => c.leaderboard(span, scope, 'pts'), 'leaderboard', { span, scope, stat: 'pts' }],
  ['awards', (c) => c.awards(2028), 'awards', { year: 2028 }],
  ['awardCeremony', (c) => c.awardCeremony(2028), 'award_ceremony', { year: 2028 }],
  ['historyTimeline', (c) => c.historyTimeline(), 'history_timeline', {}],
  ['conferenceHistory', (c) => c.conferenceHistory(2), 'conference_history', { conferenceId: 2 }],
  ['programLedger', (c) => c.programLedger(), 'program_ledger', {}],
  ['programHonors', (c) => c.programHonors(3), 'program_honors', { programId: 3 }],
  ['draftHistory', (c) => c.draftHistory(3), 'draft_history', { programId: 3 }],
  ['achievements', (c) => c.achievements(), 'achievements', {}],
  ['takeUnlocks', (c) => c.takeUnlocks(), 'take_unlocks', {}],

  ['playerProfile', (c) => c.playerProfile(21), 'player_profile', { playerId: 21 }],
  ['rushmore', (c) => c.rushmore(scope), 'rushmore', { scope }],
  ['rushmoreCandidates', (c) => c.rushmoreCandidates(), 'rushmore_candidates', {}],
  ['rivals', (c) => c.rivals(3), 'rivals', { programId: 3 }],
  ['rivalrySeries', (c) => c.rivalrySeries(3, 4), 'rivalry_series', { programId: 3, rivalId: 4 }],
  ['rushmoreCarvings', (c) => c.rushmoreCarvings(2028), 'rushmore_carvings', { year: 2028 }],
  ['rushmorePick with replacement', (c) => c.rushmorePick(21, 22), 'rushmore_pick', { playerId: 21, replaceId: 22 }],
  ['rushmorePick without replacement', (c) => c.rushmorePick(21), 'rushmore_pick', { playerId: 21, replaceId: null }],
  ['rushmoreUnpick', (c) => c.rushmoreUnpick(21), 'rushmore_unpick', { playerId: 21 }],
  ['playerHistory', (c) => c.playerHistory(21), 'player_history', { playerId: 21 }],
];

describe('commandClient argument objects', () => {
  for (const [label, run, command, args] of cases) {
    test(label, async () => {
      await run(commandClient);
      const call = last();
      assert.equal(call.command, command);
      assert.deepStrictEqual(call.args, args);
      assert.equal(call.options, undefined, 'no method passes shell options');
    });
  }

  test('every command has exactly one method, and every method a table row', () => {
    const byMethod = new Map<string, string>();
    for (const [label, , command] of cases) {
      const method = label.split(' ')[0]!;
      assert.ok(method in commandClient, `no method ${method}`);
      const seen = byMethod.get(method);
      assert.ok(seen === undefined || seen === command, `${method} sends two commands`);
      byMethod.set(method, command);
    }
    assert.deepStrictEqual([...byMethod.keys()].sort(), Object.keys(commandClient).sort());
    assert.deepStrictEqual([...new Set(byMethod.values())].sort(), [...COMMAND_NAMES].sort());
    assert.equal(new Set(COMMAND_NAMES).size, 128);
  });

  test('a method without parameters sends an empty object, never null', async () => {
    await commandClient.standings();
    assert.deepStrictEqual(last().args, {});
  });
});

describe('invokeCommand', () => {
  test('resolves with the result unchanged', async () => {
    answer = () => Promise.resolve({ version: '0.1.0', steam: false });
    assert.deepStrictEqual(await commandClient.appInfo(), { version: '0.1.0', steam: false });
  });

  test('rejects with the error text, and a retry sends the same request', async () => {
    answer = () => Promise.reject('no save is open');
    await assert.rejects(commandClient.roster(3), (e) => e === 'no save is open');
    await assert.rejects(commandClient.roster(3), (e) => e === 'no save is open');
    assert.equal(sent.length, 2);
    assert.deepStrictEqual(sent[0], sent[1]);
  });

  test('passes options through to the shell', async () => {
    await invokeCommand('app_info', {}, { headers: 1 });
    assert.deepStrictEqual(last().options, { headers: 1 });
    assert.equal(last().argCount, 3);
  });

  test('rejects with a text when the page has no shell', async () => {
    delete g.quillShell;
    await assert.rejects(commandClient.appInfo(), (e) => e === NO_SHELL_TEXT);
  });
});

describe('new game constants', () => {
  test('defaultRules', () => {
    assert.deepStrictEqual(
      { ...defaultRules },
      {
        field: 68,
        automatic_bids: true,
        conference_tournaments: 'all',
        conference_games: 20,
        holiday_events: true,
        coach_firing: true,
        conference_invites: true,
        early_entry: true,
        promotion: 0,
      },
    );
    assert.ok(Object.isFrozen(defaultRules));
  });

  test('FIELD_SIZES in offer order', () => {
    assert.deepStrictEqual([...FIELD_SIZES], [68, 64, 32, 16]);
  });
});
