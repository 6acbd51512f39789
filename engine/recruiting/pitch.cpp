/*
 * Deals pitch cards, plays them against an effort budget, and averages automatic play into a table
 * of expected gains by coach rating. Starting a session sets its budget and first hand; manual and
 * automatic play then share one step that draws a card's cost and effect and either closes the
 * session or deals again. Dealing and playing take their draws from the same generator, so adding,
 * dropping or reordering a draw changes everything after it. The table seeds its own generator,
 * and the latest table is shared between threads under a mutex.
 */
#include "engine/recruiting/pitch.hpp"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "engine/recruiting/seed_hash.hpp"

namespace quill {
namespace {

constexpr int kOddsRuns = 200;
constexpr int kMaxCoachRating = 100;

std::int32_t draw(Rng& rng, const PitchRange& r) { return rng.range(r.min, r.max); }

// Step 4 of a play: a bust, an exact finish, or a new hand.
void settle(PitchSession& s, Rng& rng) {
  // Both closing branches draw nothing and leave the last hand in place.
  if (s.remaining < 0) {
    s.status = PitchStatus::Busted;
  } else if (s.remaining == 0) {
    s.status = PitchStatus::Exhausted;
  } else {
    s.hand = deal_pitch_cards(s.profile, s.coach_rating, rng);
  }
}

PlayedCard play(PitchSession& s, std::size_t index, Rng& rng) {
  // Copied, not referenced, because settle may overwrite the hand before the played card is
  // returned.
  const PitchCard card = s.hand[index];
  const std::int32_t cost = draw(rng, card.cost);
  const std::int32_t effect = draw(rng, card.effect);
  PlayedCard played{card, cost, effect};
  s.plays.push_back(played);
  s.gained += effect;
  s.remaining -= cost;
  settle(s, rng);
  return played;
}

std::int32_t card_value(const PitchCard& c) {
  // Ratio of the range midpoints times 100, truncated: effect 8..14 over cost 7..13 gives 22 * 100
  // / 20 = 110.
  return (c.effect.min + c.effect.max) * 100 / (c.cost.min + c.cost.max);
}

}  // namespace

PitchProfile standard_pitch_profile(std::int32_t scale) {
  return PitchProfile{{6, 14}, {0, 5}, {0, 60}, {70, 150}, {60, 150}, 20, 2, scale};
}

const char* pitch_status_name(PitchStatus s) {
  switch (s) {
    case PitchStatus::Open: return "open";
    case PitchStatus::Banked: return "banked";
    case PitchStatus::Exhausted: return "exhausted";
    case PitchStatus::Busted: return "busted";
  }
  return "open";
}

std::string pitch_error_text(const PitchError& e) {
  if (e.kind == PitchError::Kind::Closed) return "Closed";
  return fmt::format("NoSuchCard({})", e.index);
}

// Rating 50 on the standard profile gives 70 + 50 * 80 / 100 = 110 percent.
PitchHand deal_pitch_cards(const PitchProfile& profile, std::uint8_t coach_rating, Rng& rng) {
  // 1. the coach percent, interpolated by his rating
  const std::int32_t percent =
      profile.coach_effect.min + (coach_rating * (profile.coach_effect.max - profile.coach_effect.min)) / 100;
  PitchHand hand{};
  for (PitchCard& card : hand) {
    // 2. four draws per card, in this order
    const std::int32_t l = draw(rng, profile.cost_base);
    const std::int32_t n = draw(rng, profile.cost_spread);
    const std::int32_t q = draw(rng, profile.quality);
    const std::int32_t s = draw(rng, profile.effect_spread);
    // 3. the central effect and its spread, truncating toward zero
    const auto e = static_cast<std::int32_t>(static_cast<std::int64_t>(percent) * profile.scale * l * q / 1000000);
    // With percent 110, scale 100, l 10 and q 100, e is 11; s 30 then gives d = 330 / 100 = 3, so
    // the effect runs 8..14.
    const std::int32_t d = s * e / 100;
    // 4. a card never costs less than 1 nor gives less than 0
    card.cost = {std::max(l - n, 1), l + n};
    card.effect = {std::max(e - d, 0), e + d};
  }
  return hand;
}

PitchSession start_pitch_session(std::uint8_t coach_rating, const PitchProfile& profile, Rng& rng) {
  PitchSession s;
  s.profile = profile;
  s.coach_rating = coach_rating;
  // Multiplying before dividing lets part of ten points count: rating 55 on the standard profile
  // gives 20 + 110 / 10 = 31.
  s.budget = profile.budget_base + (profile.budget_per_ten * coach_rating) / 10;
  s.remaining = s.budget;
  s.hand = deal_pitch_cards(profile, coach_rating, rng);
  return s;
}

Result<PlayedCard, PitchError> play_pitch_card(PitchSession& session, std::size_t index, Rng& rng) {
  // Both refusals come before any draw, so a rejected play leaves the session and the generator
  // untouched.
  if (session.status != PitchStatus::Open) return unexpected(PitchError{PitchError::Kind::Closed, 0});
  if (index > 2) return unexpected(PitchError{PitchError::Kind::NoSuchCard, index});
  return play(session, index, rng);
}

std::int32_t run_pitch(PitchSession& session, Rng& rng) {
  while (session.status == PitchStatus::Open) {
    // 1-2. the fitting card of highest value; a later card of equal value replaces an earlier one
    std::optional<std::size_t> pick;
    std::int32_t best = 0;
    for (std::size_t i = 0; i < session.hand.size(); ++i) {
      const PitchCard& c = session.hand[i];
      // Judged by the highest possible cost, so a card picked here cannot overdraw the budget.
      if (c.cost.max > session.remaining) continue;
      const std::int32_t v = card_value(c);
      if (!pick || v >= best) {
        pick = i;
        best = v;
      }
    }
    if (!pick) {
      session.status = PitchStatus::Banked;
      break;
    }
    // 3. play it
    play(session, *pick, rng);
  }
  return session.status == PitchStatus::Busted ? 0 : session.gained;
}

double pitch_odds(const PitchProfile& profile, std::uint8_t coach_rating, Rng& rng) {
  std::int64_t total = 0;
  for (int i = 0; i < kOddsRuns; ++i) {
    // The generator is not reset between runs, which is what makes the 200 pitches differ.
    PitchSession s = start_pitch_session(coach_rating, profile, rng);
    total += run_pitch(s, rng);
  }
  return static_cast<double>(total) / static_cast<double>(kOddsRuns);
}

std::vector<double> fresh_pitch_value_table(std::uint64_t seed) {
  Rng rng = rng_from_hash(seed_hash({seed, hash_tag::pitch_values}));
  const PitchProfile profile = standard_pitch_profile(100);
  std::vector<double> table;
  table.reserve(kMaxCoachRating + 1);
  // The index is the rating, and the ascending order matters because each rating starts where the
  // previous one left the stream.
  for (int rating = 0; rating <= kMaxCoachRating; ++rating) {
    table.push_back(pitch_odds(profile, static_cast<std::uint8_t>(rating), rng));
  }
  return table;
}

// The table is a pure function of the seed, and every recruiting week and automatic week asks
// for the same save's table again (20,000 simulated pitches each time): the last seed's table
// is kept.
std::vector<double> pitch_value_table(std::uint64_t seed) {
  struct Kept {
    std::uint64_t seed = 0;
    std::vector<double> table;
  };
  static std::mutex mutex;
  static std::shared_ptr<const Kept> last;
  std::shared_ptr<const Kept> kept;
  {
    std::lock_guard lock(mutex);
    kept = last;
  }
  // The shared pointer keeps this table alive outside the lock even if another thread replaces it.
  if (kept && kept->seed == seed) return kept->table;
  auto fresh = std::make_shared<const Kept>(Kept{seed, fresh_pitch_value_table(seed)});
  // The table is worked out unlocked, so threads may compute at once; the last to finish is kept,
  // and each returns its own seed's table.
  std::lock_guard lock(mutex);
  last = fresh;
  return fresh->table;
}

}  // namespace quill
