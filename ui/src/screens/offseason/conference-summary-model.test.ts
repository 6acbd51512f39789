import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { ConferenceSummaryRow, Promotions } from '../../api/index.ts';
import {
  membersText,
  moveBadge,
  moverLine,
  payoutScale,
  prestigeNote,
  promotionHero,
  seasonParts,
  spotlights,
} from './conference-summary-model.ts';

const row = (over: Partial<ConferenceSummaryRow>): ConferenceSummaryRow => ({
  conference_id: 1,
  conference: 'LAK',
  name: 'Lakes',
  members_before: 12,
  members: 12,
  prestige_before: 50,
  prestige: 50,
  payout_before: 2_000_000,
  payout: 2_000_000,
  rank_before: 3,
  rank: 3,
  bids: 2,
  final_four: 0,
  best_finish: 'second_round',
  ...over,
});

test('move badges: out, new, up, down and unchanged', () => {
  assert.deepEqual(moveBadge(row({ rank: null })), { text: 'Out', tone: 'bad' });
  assert.deepEqual(moveBadge(row({ rank_before: null, rank: 4 })), { text: 'New', tone: undefined });
  assert.deepEqual(moveBadge(row({ rank_before: 5, rank: 2 })), { text: '↑ 3', label: 'Up 3', tone: 'good' });
  assert.deepEqual(moveBadge(row({ rank_before: 2, rank: 3 })), { text: '↓ 1', label: 'Down 1', tone: 'bad' });
  assert.equal(moveBadge(row({})), null);
});

test('membership, season and prestige texts', () => {
  assert.equal(membersText(row({ members_before: 12, members: 10 })), '12 → 10 schools · 3rd last year');
  assert.equal(membersText(row({ members_before: 0, members: 8, rank_before: null })), '8 schools');
  assert.equal(membersText(row({ members: 12 })), '12 schools · 3rd last year');

  assert.deepEqual(seasonParts(row({ members_before: 0 })), { none: true, bids: '', semifinals: null, champion: false, best: null });
  assert.deepEqual(seasonParts(row({ bids: 1, best_finish: 'conference' })), {
    none: false,
    bids: '1 bid',
    semifinals: null,
    champion: false,
    best: null,
  });
  assert.deepEqual(seasonParts(row({ bids: 4, final_four: 2, best_finish: 'champion' })), {
    none: false,
    bids: '4 bids',
    semifinals: '2 National Semifinals',
    champion: true,
    best: null,
  });
  assert.equal(seasonParts(row({ best_finish: 'elite_eight' })).best, 'Best: Regional Finals');

  assert.equal(prestigeNote(row({ prestige_before: 48.25, prestige: 50.5 })), '+2.3 from 48.3');
  assert.equal(prestigeNote(row({ prestige_before: 50, prestige: 49.2 })), '−0.8 from 50.0');
  assert.equal(prestigeNote(row({ prestige_before: null })), 'No season baseline');
});

test('spotlights: the biggest climb, raise and cut, ties to the first in ranking order', () => {
  const rows = [
    row({ conference_id: 1, rank: 1, rank_before: 1, payout: 5_000_000, payout_before: 4_000_000 }),
    row({ conference_id: 2, rank: 2, rank_before: 4, payout: 3_000_000, payout_before: 2_000_000 }),
    row({ conference_id: 3, rank: 3, rank_before: 5, payout: 1_500_000, payout_before: 1_600_000 }),
    row({ conference_id: 4, rank: 4, rank_before: 2, payout: 1_000_000, payout_before: 1_450_000 }),
    // Gone: no rank and no payout, so neither a climb nor a cut.
    row({ conference_id: 5, rank: null, rank_before: 3, payout: null, payout_before: 9_000_000 }),
  ];
  const s = spotlights(rows);
  assert.equal(s.climb?.row.conference_id, 2);
  assert.equal(s.climb?.text, '↑ 2 to 2nd');
  assert.equal(s.raise?.row.conference_id, 1);
  assert.equal(s.raise?.text, '+$1.00M per school');
  assert.equal(s.cut?.row.conference_id, 4);
  assert.equal(s.cut?.text, '−$450K per school');

  const flat = spotlights([row({ payout: 1_000_000, payout_before: 1_000_000 }), row({ rank_before: null, payout_before: null })]);
  assert.deepEqual(flat, { climb: null, raise: null, cut: null });
  assert.equal(payoutScale(rows), 9_000_000);
});

const promotions: Promotions = {
  moving: 2,
  home: 2,
  tiers: [
    { conference_id: 1, abbrev: 'ONE', name: 'Tier One', tier: 1, promoted: [], relegated: [{ program_id: 7, school: 'Alder', conf_w: 4, conf_l: 14, conf_rank: 10, net_rank: null, to: 'TWO' }] },
    { conference_id: 2, abbrev: 'TWO', name: 'Tier Two', tier: 2, promoted: [{ program_id: 9, school: 'Birch', conf_w: 15, conf_l: 3, conf_rank: 1, net_rank: 40, to: 'ONE' }], relegated: [] },
  ],
};

test('the promotion hero: promoted, staying, and no tier of his', () => {
  const up = promotionHero(promotions, 9)!;
  assert.equal(up.headline, 'Promoted to ONE');
  assert.equal(up.tier.abbrev, 'TWO');
  assert.equal(moverLine(up.mover!), '1st · 15-3 · NET 40');
  const stays = promotionHero(promotions, 11)!;
  assert.equal(stays.headline, 'Staying in TWO');
  assert.equal(stays.mover, null);
  assert.equal(promotionHero({ ...promotions, home: null }, 9), null);
  assert.equal(moverLine(promotions.tiers[0]!.relegated[0]!), '10th · 4-14');
});
