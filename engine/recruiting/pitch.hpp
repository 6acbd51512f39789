#pragma once
// The pitch: a coach's sales call to one recruit, played as a push-your-luck card game. Each
// turn offers three cards with ranges of effort cost and interest effect; playing one draws
// its cost and effect. A budget spent to exactly zero keeps what was gained; an overdrawn one
// busts and keeps nothing. All draws come from the generator passed in, so a pitch replays
// identically from the same generator state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/result.hpp"
#include "engine/rng.hpp"

namespace quill {

struct PitchRange {
  std::int32_t min = 0;
  std::int32_t max = 0;  // both ends included
  friend bool operator==(const PitchRange&, const PitchRange&) = default;
};

struct PitchProfile {
  PitchRange cost_base;      // a card's central cost
  PitchRange cost_spread;    // half-width of its cost range
  PitchRange effect_spread;  // half-width of its effect range, percent of the central effect
  PitchRange coach_effect;   // percent on the effect, by the coach's rating 0..100
  PitchRange quality;        // a card's quality, percent
  std::int32_t budget_base = 0;     // starting budget of a coach rated 0
  std::int32_t budget_per_ten = 0;  // added per ten rating points
  std::int32_t scale = 100;         // percent on the effect, set per pitch
  friend bool operator==(const PitchProfile&, const PitchProfile&) = default;
};

// 6..14, 0..5, 0..60, 70..150, 60..150, budget 20 + 2 per ten points, with the scale given.
PitchProfile standard_pitch_profile(std::int32_t scale = 100);

struct PitchCard {
  PitchRange cost;
  PitchRange effect;
  friend bool operator==(const PitchCard&, const PitchCard&) = default;
};

struct PlayedCard {
  PitchCard card;  // as dealt
  std::int32_t cost = 0;
  std::int32_t effect = 0;
  friend bool operator==(const PlayedCard&, const PlayedCard&) = default;
};

enum class PitchStatus : std::uint8_t { Open, Banked, Exhausted, Busted };
// "open", "banked", "exhausted", "busted".
const char* pitch_status_name(PitchStatus s);

using PitchHand = std::array<PitchCard, 3>;

struct PitchSession {
  std::vector<PlayedCard> plays;
  PitchHand hand{};  // meaningful while open
  PitchProfile profile;
  std::int32_t budget = 0;
  std::int32_t remaining = 0;  // negative once busted
  std::int32_t gained = 0;     // every effect drawn, the busting card's included
  PitchStatus status = PitchStatus::Open;
  std::uint8_t coach_rating = 0;
  friend bool operator==(const PitchSession&, const PitchSession&) = default;
};

struct PitchError {
  enum class Kind : std::uint8_t { Closed, NoSuchCard };
  Kind kind = Kind::Closed;
  std::size_t index = 0;  // the card asked for, with NoSuchCard
  friend bool operator==(const PitchError&, const PitchError&) = default;
};
// "Closed" or "NoSuchCard(3)".
std::string pitch_error_text(const PitchError& e);

// Four draws per card, in order: central cost, cost spread, quality, effect spread.
PitchHand deal_pitch_cards(const PitchProfile& profile, std::uint8_t coach_rating, Rng& rng);
// Budget = budget_base + budget_per_ten x rating / 10; the first hand is dealt.
PitchSession start_pitch_session(std::uint8_t coach_rating, const PitchProfile& profile, Rng& rng);
// Draws the cost, then the effect; a play that leaves budget deals a new hand.
Result<PlayedCard, PitchError> play_pitch_card(PitchSession& session, std::size_t index, Rng& rng);
// Plays the best fitting card until none fits; gained when it ends banked or exhausted, 0 busted.
std::int32_t run_pitch(PitchSession& session, Rng& rng);
// The mean result of 200 automatic pitches from fresh sessions on the same generator.
double pitch_odds(const PitchProfile& profile, std::uint8_t coach_rating, Rng& rng);
// The expected gain of the standard profile for coach ratings 0..100, on the stream
// H(seed; 0x4ef0000) continued from one rating to the next. The last seed's table is kept;
// fresh_pitch_value_table always works it out.
std::vector<double> pitch_value_table(std::uint64_t seed);
std::vector<double> fresh_pitch_value_table(std::uint64_t seed);

}  // namespace quill
