// The pitch game against values worked out by an independent implementation of the generator:
// a hand dealt from a fixed key with its draw count, card-by-card play to a bust and to an
// exact finish, automatic play with its tie rule, and the table of expected gains.
#include <gtest/gtest.h>

#include <vector>

#include "engine/recruiting/pitch.hpp"
#include "engine/recruiting/seed_hash.hpp"

namespace quill {
namespace {

// The user's pitch stream of seed 42, year 2026, week 1 and the recruit.
Rng pitch_rng(std::int64_t recruit) { return rng_from_hash(seed_hash({42, hash_tag::user_pitch, 2026, 1, hash_word(recruit)})); }

TEST(Pitch, BudgetAndCoachPercentByRating) {
  struct Case {
    std::uint8_t rating;
    std::int32_t budget;
  };
  for (const Case c : {Case{0, 20}, Case{55, 31}, Case{100, 40}}) {
    Rng rng = pitch_rng(1);
    const PitchSession s = start_pitch_session(c.rating, standard_pitch_profile(), rng);
    EXPECT_EQ(s.budget, c.budget);
    EXPECT_EQ(s.remaining, c.budget);
    EXPECT_EQ(s.status, PitchStatus::Open);
  }
  // The coach percent shows in a card with no spread: a profile whose every range is one value.
  const auto fixed = [](std::int32_t lo, std::int32_t hi) { return PitchRange{lo, hi}; };
  PitchProfile p{fixed(10, 10), fixed(0, 0), fixed(0, 0), fixed(70, 150), fixed(100, 100), 20, 2, 100};
  for (const auto& [rating, effect] : std::vector<std::pair<std::uint8_t, std::int32_t>>{{0, 7}, {55, 11}, {100, 15}}) {
    Rng rng = pitch_rng(1);
    // percent x 100 x 10 x 100 / 1,000,000: 70 -> 7, 114 -> 11, 150 -> 15.
    EXPECT_EQ(deal_pitch_cards(p, rating, rng)[0].effect, (PitchRange{effect, effect})) << +rating;
  }
}

TEST(Pitch, AFixedHandFromAFixedKeyWithFourDrawsPerCard) {
  Rng rng = pitch_rng(77);
  Rng counted = rng;
  const PitchHand hand = deal_pitch_cards(standard_pitch_profile(), 50, rng);
  EXPECT_EQ(hand[0], (PitchCard{{12, 14}, {11, 29}}));
  EXPECT_EQ(hand[1], (PitchCard{{11, 15}, {13, 25}}));
  EXPECT_EQ(hand[2], (PitchCard{{8, 8}, {8, 14}}));
  // Twelve range draws of two outputs each (no rejection at these widths).
  for (int i = 0; i < 24; ++i) counted.next_u32();
  EXPECT_EQ(rng, counted);
}

TEST(Pitch, CardsCostAtLeastOneAndGiveAtLeastZero) {
  const auto fixed = [](std::int32_t lo, std::int32_t hi) { return PitchRange{lo, hi}; };
  // Central cost 3 with spread 5; effect spread 100 percent reaches the central effect.
  PitchProfile p{fixed(3, 3), fixed(5, 5), fixed(100, 100), fixed(100, 100), fixed(100, 100), 20, 2, 100};
  Rng rng = pitch_rng(2);
  const PitchHand hand = deal_pitch_cards(p, 0, rng);
  EXPECT_EQ(hand[0].cost, (PitchRange{1, 8}));
  EXPECT_EQ(hand[0].effect, (PitchRange{0, 6}));
  // The standard profile: every card costs 1 to 19.
  Rng many = pitch_rng(3);
  for (int i = 0; i < 300; ++i) {
    for (const PitchCard& c : deal_pitch_cards(standard_pitch_profile(), static_cast<std::uint8_t>(i % 101), many)) {
      EXPECT_GE(c.cost.min, 1);
      EXPECT_LE(c.cost.max, 19);
      EXPECT_GE(c.effect.min, 0);
    }
  }
}

TEST(Pitch, PlayingCardByCardToABustAndToAnExactFinish) {
  struct Case {
    std::int64_t recruit;
    std::vector<std::pair<std::int32_t, std::int32_t>> draws;  // (cost, effect) of each play of card 0
    PitchStatus end;
    std::int32_t remaining;
    std::int32_t gained;
  };
  const Case cases[] = {
      {1, {{8, 10}, {7, 4}, {11, 13}, {2, 8}, {7, 10}}, PitchStatus::Busted, -5, 45},
      {3, {{8, 10}, {6, 10}, {16, 6}}, PitchStatus::Exhausted, 0, 26},
  };
  for (const Case& c : cases) {
    Rng rng = pitch_rng(c.recruit);
    PitchSession s = start_pitch_session(50, standard_pitch_profile(), rng);
    std::vector<std::pair<std::int32_t, std::int32_t>> draws;
    while (s.status == PitchStatus::Open) {
      auto played = play_pitch_card(s, 0, rng);
      ASSERT_TRUE(played);
      draws.emplace_back(played->cost, played->effect);
    }
    EXPECT_EQ(draws, c.draws) << c.recruit;
    EXPECT_EQ(s.status, c.end);
    EXPECT_EQ(s.remaining, c.remaining);
    EXPECT_EQ(s.gained, c.gained) << "the busting card's effect counts in gained";
    ASSERT_EQ(s.plays.size(), c.draws.size());
    // An ended session refuses every play and does not change.
    const PitchSession before = s;
    const Rng rng_before = rng;
    EXPECT_EQ(play_pitch_card(s, 0, rng).error(), (PitchError{PitchError::Kind::Closed, 0}));
    EXPECT_EQ(s, before);
    EXPECT_EQ(rng, rng_before);
    // run_pitch on a busted session gives 0; on an exhausted one what it gained.
    EXPECT_EQ(run_pitch(s, rng), c.end == PitchStatus::Busted ? 0 : c.gained);
  }
}

TEST(Pitch, RefusalsLeaveTheSessionUnchanged) {
  Rng rng = pitch_rng(5);
  PitchSession s = start_pitch_session(50, standard_pitch_profile(), rng);
  const PitchSession before = s;
  const auto e = play_pitch_card(s, 3, rng);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error(), (PitchError{PitchError::Kind::NoSuchCard, 3}));
  EXPECT_EQ(pitch_error_text(e.error()), "NoSuchCard(3)");
  EXPECT_EQ(pitch_error_text(PitchError{}), "Closed");
  EXPECT_EQ(s, before);
}

TEST(Pitch, AutomaticPlayTakesTheBestFittingCardAndTiesGoToTheLater) {
  // Recruit 77: plays card 0 (value 142) and then banks with 9 left.
  Rng rng = pitch_rng(77);
  PitchSession s = start_pitch_session(50, standard_pitch_profile(), rng);
  EXPECT_EQ(run_pitch(s, rng), 35);
  EXPECT_EQ(s.status, PitchStatus::Banked);
  EXPECT_EQ(s.remaining, 9);
  ASSERT_EQ(s.plays.size(), 2u);
  EXPECT_EQ(s.plays[0], (PlayedCard{{{12, 14}, {11, 29}}, 14, 26}));
  EXPECT_EQ(s.plays[1], (PlayedCard{{{6, 12}, {4, 10}}, 7, 9}));
  // Recruit 10: cards 1 and 2 are both worth 140; the later one is played.
  Rng tie = pitch_rng(10);
  PitchSession t = start_pitch_session(50, standard_pitch_profile(), tie);
  EXPECT_EQ(t.hand[1], (PitchCard{{6, 14}, {14, 14}}));
  EXPECT_EQ(t.hand[2], (PitchCard{{8, 12}, {8, 20}}));
  EXPECT_EQ(run_pitch(t, tie), 32);
  EXPECT_EQ(t.plays[0], (PlayedCard{{{8, 12}, {8, 20}}, 11, 11}));
}

TEST(Pitch, NoFittingCardBanksWithoutADraw) {
  Rng rng = pitch_rng(6);
  PitchSession s = start_pitch_session(50, standard_pitch_profile(), rng);
  s.remaining = 1;  // every card's cost.max is above it, though a cost.min of 1 could fit
  const Rng before = rng;
  EXPECT_EQ(run_pitch(s, rng), 0);
  EXPECT_EQ(s.status, PitchStatus::Banked);
  EXPECT_EQ(rng, before);
  EXPECT_TRUE(s.plays.empty());
}

TEST(Pitch, TheValueTableRunsOneStreamOverEveryRating) {
  const std::vector<double> table = pitch_value_table(0);
  ASSERT_EQ(table.size(), 101u);
  EXPECT_DOUBLE_EQ(table[0], 11.915);
  EXPECT_DOUBLE_EQ(table[50], 33.91);
  EXPECT_DOUBLE_EQ(table[100], 63.285);
  EXPECT_EQ(pitch_value_table(0), table);
  // pitch_odds alone is the same stream at rating 0.
  Rng rng = rng_from_hash(seed_hash({0, hash_tag::pitch_values}));
  EXPECT_EQ(pitch_odds(standard_pitch_profile(100), 0, rng), table[0]);
}

TEST(Pitch, TheKeptValueTableIsTheFreshOneOfItsSeed) {
  // Alternating seeds: a kept table is never handed out for another seed.
  for (const std::uint64_t seed : {0ull, 7ull, 7ull, 0ull, 123456789ull}) {
    EXPECT_EQ(pitch_value_table(seed), fresh_pitch_value_table(seed)) << seed;
  }
  EXPECT_NE(pitch_value_table(7), pitch_value_table(0));
}

TEST(Pitch, SameGeneratorStateSamePitch) {
  Rng a = pitch_rng(9);
  Rng b = pitch_rng(9);
  PitchSession x = start_pitch_session(70, standard_pitch_profile(80), a);
  PitchSession y = start_pitch_session(70, standard_pitch_profile(80), b);
  run_pitch(x, a);
  run_pitch(y, b);
  EXPECT_EQ(x, y);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace quill
