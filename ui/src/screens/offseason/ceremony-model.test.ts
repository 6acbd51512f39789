import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { AwardCeremony, AwardEntry, CoachFinalist } from '../../api/history.ts';
import {
  awardImportance,
  ceremonySteps,
  coachStage,
  conferenceAbbrev,
  honourCounts,
  honourLabel,
  playerStage,
  programHonours,
  splitName,
  stepControls,
} from './ceremony-model.ts';

const entry = (over: Partial<AwardEntry>): AwardEntry => ({
  year: 2028,
  kind: 'player_of_year',
  conference_id: null,
  conference: null,
  team: 1,
  slot: null,
  player_id: 1,
  name: 'Al One',
  position: 'PG',
  class: 'JR',
  program_id: 10,
  school: 'Birch',
  nickname: 'Owls',
  colors: { primary: '#112233', secondary: '#ffffff' },
  line: '18.3 PPG, 5.0 RPG',
  face_key: '1|Al One',
  extra_stats: [],
  ...over,
});

const coach = (over: Partial<CoachFinalist>): CoachFinalist => ({
  year: 2028,
  conference_id: null,
  rank: 1,
  coach_id: 5,
  name: 'Ann Coach',
  program_id: 10,
  school: 'Birch',
  nickname: 'Owls',
  colors: { primary: '#112233', secondary: '#ffffff' },
  w: 30,
  l: 3,
  net_rank: 5,
  finish: 'champion',
  poll_rank: 1,
  ...over,
});

const LAK = 4;

const ceremony: AwardCeremony = {
  conference_id: LAK,
  conference: 'Lakes',
  coach_finalists: [coach({}), coach({ rank: 2, coach_id: 6, name: 'Cy Three', program_id: 11 }), coach({ conference_id: LAK, rank: 1, coach_id: 6, name: 'Cy Three', program_id: 11 })],
  finalists: [
    entry({ player_id: 1, name: 'Al Zed' }),
    entry({ player_id: 2, name: 'Bo Adams', program_id: 11 }),
    entry({ player_id: 3, name: 'Cy de la Cruz', program_id: 12 }),
    entry({ kind: 'freshman_of_year', conference_id: LAK, conference: 'LAK', player_id: 4, name: 'Fay Frosh' }),
  ],
  awards: [
    entry({ player_id: 1, name: 'Al Zed' }),
    entry({ kind: 'freshman_of_year', conference_id: LAK, conference: 'LAK', player_id: 4, name: 'Fay Frosh' }),
    entry({ kind: 'all_american', team: 2, slot: 'G', player_id: 1, name: 'Al Zed' }),
    entry({ kind: 'all_conference', conference_id: LAK, conference: 'LAK', slot: 'G', player_id: 1, name: 'Al Zed' }),
    entry({ kind: 'all_defense', conference_id: LAK, conference: 'LAK', slot: 'F', player_id: 4, name: 'Fay Frosh' }),
    entry({ kind: 'position_award', slot: 'C', player_id: 9, name: 'Oz Other', program_id: 12 }),
  ],
};

test('sixteen steps: eight national, then eight of the conference, keyed by group and kind', () => {
  const steps = ceremonySteps(LAK);
  assert.equal(steps.length, 16);
  assert.deepEqual(
    steps.map((s) => s.key),
    [
      'n-player_of_year',
      'n-defensive_player_of_year',
      'n-freshman_of_year',
      'n-sixth_man',
      'n-coach_of_year',
      'n-all_american',
      'n-all_defense',
      'n-position_award',
      '4-player_of_year',
      '4-defensive_player_of_year',
      '4-freshman_of_year',
      '4-sixth_man',
      '4-coach_of_year',
      '4-all_conference',
      '4-all_defense',
      '4-position_award',
    ],
  );
  assert.deepEqual(
    steps.slice(4, 8).map((s) => [s.label, s.shape]),
    [
      ['Coach of the Year', 'coach'],
      ['All-Nationals', 'team'],
      ['All-Defense', 'team'],
      ['Position Awards', 'team'],
    ],
  );
  assert.deepEqual(
    steps.map((s) => s.index),
    Array.from({ length: 16 }, (_, i) => i + 1),
  );
});

test('who stands on a step: finalists by last name, the winner alone without finalists, nobody', () => {
  const steps = ceremonySteps(LAK);
  const poy = playerStage(ceremony, steps[0]!);
  assert.equal(poy.winner?.player_id, 1);
  assert.deepEqual(
    poy.candidates.map((c) => c.name),
    ['Bo Adams', 'Cy de la Cruz', 'Al Zed'],
  );
  const frosh = playerStage(ceremony, steps[10]!);
  assert.deepEqual(
    frosh.candidates.map((c) => c.player_id),
    [4],
  );
  const sixth = playerStage(ceremony, steps[11]!);
  assert.deepEqual(sixth, { winner: null, candidates: [] });
  // The conference's Coach of the Year has one finalist; the nation's two, the winner ranked 1.
  assert.equal(coachStage(ceremony, LAK).candidates.length, 1);
  const national = coachStage(ceremony, null);
  assert.equal(national.winner?.coach_id, 5);
  assert.deepEqual(
    national.candidates.map((c) => c.name),
    ['Ann Coach', 'Cy Three'],
  );
});

test('the toolbar: announce among several, next with one finalist or once revealed, all winners last', () => {
  const steps = ceremonySteps(LAK);
  assert.deepEqual(stepControls(steps, 1, 3, false), { announce: true, primary: 'Announce Winner' });
  assert.deepEqual(stepControls(steps, 1, 3, true), { announce: false, primary: 'Next: Defensive Player of the Year' });
  assert.deepEqual(stepControls(steps, 11, 1, false), { announce: false, primary: 'Next: Sixth Man of the Year' });
  assert.deepEqual(stepControls(steps, 6, 0, false), { announce: false, primary: 'Next: All-Defense' });
  assert.deepEqual(stepControls(steps, 16, 0, false), { announce: false, primary: 'All Winners' });
});

test('importance orders honours: national singles, All-Americans by team, then the conference', () => {
  const cases: Array<[Partial<AwardEntry>, number]> = [
    [{ kind: 'player_of_year' }, 0],
    [{ kind: 'sixth_man' }, 3],
    [{ kind: 'freshman_of_year', conference_id: LAK }, 2.5],
    [{ kind: 'all_american', team: 1 }, 4],
    [{ kind: 'all_american', team: 3 }, 6],
    [{ kind: 'all_conference', conference_id: LAK }, 6.5],
    [{ kind: 'all_defense' }, 7],
    [{ kind: 'all_defense', conference_id: LAK }, 9],
    [{ kind: 'position_award' }, 8],
    [{ kind: 'position_award', conference_id: LAK }, 10],
  ];
  for (const [over, want] of cases) assert.equal(awardImportance(entry(over)), want, JSON.stringify(over));
});

test('honour labels', () => {
  const cases: Array<[Partial<AwardEntry>, string]> = [
    [{ kind: 'player_of_year' }, 'National Player of the Year'],
    [{ kind: 'defensive_player_of_year', conference_id: LAK }, 'LAK Defensive Player of the Year'],
    [{ kind: 'all_american', team: 2, slot: 'G' }, 'All-National, second team, G'],
    [{ kind: 'all_conference', conference_id: LAK, slot: 'F' }, 'LAK All-Conference, F'],
    [{ kind: 'all_defense', slot: 'C' }, 'National All-Defense, C'],
    [{ kind: 'position_award', conference_id: LAK, slot: 'PG' }, 'LAK Position Award, PG'],
  ];
  for (const [over, want] of cases) assert.equal(honourLabel(entry(over), 'LAK'), want);
  assert.deepEqual(splitName('Cy de la Cruz'), ['Cy de la', 'Cruz']);
  assert.deepEqual(splitName('Prince'), ['', 'Prince']);
  assert.equal(conferenceAbbrev(ceremony), 'LAK');
  assert.equal(conferenceAbbrev({ ...ceremony, awards: [], finalists: [] }), 'Lakes');
});

test("the program's honours: all of them, or only what has been revealed", () => {
  const all = programHonours(ceremony, 10);
  assert.deepEqual(
    all.players.map((p) => [p.player.name, p.honours.map((h) => h.kind)]),
    [
      ['Al Zed', ['player_of_year', 'all_american', 'all_conference']],
      ['Fay Frosh', ['freshman_of_year', 'all_defense']],
    ],
  );
  assert.deepEqual(
    all.coach.map((c) => c.conference_id),
    [null],
  );
  assert.deepEqual(honourCounts(all), { honors: 6, player: 2, all_american: 1, all_conference: 1, all_defense: 1, position_award: 0 });

  const early = programHonours(ceremony, 10, new Set(['n-player_of_year', '4-all_defense']));
  assert.deepEqual(
    early.players.map((p) => [p.player.name, p.honours.map((h) => h.kind)]),
    [
      ['Al Zed', ['player_of_year']],
      ['Fay Frosh', ['all_defense']],
    ],
  );
  assert.equal(early.coach.length, 0);
  assert.deepEqual(programHonours(ceremony, 99), { players: [], coach: [] });
});
