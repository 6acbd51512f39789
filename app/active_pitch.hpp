#pragma once
// The user's recruiting pitch in progress. The session holds it between the pitch commands;
// it is never written to the save, and it goes when the save is closed or replaced.
#include <cstdint>

#include "engine/recruiting/pitch.hpp"
#include "engine/rng.hpp"

namespace quill::app {

struct ActivePitch {
  PitchSession session;     // the game itself
  std::int64_t recruit_id = 0;
  std::int64_t coach_id = 0;
  std::int64_t year = 0;    // game.year when the pitch started
  Rng rng;                  // every deal and draw of the pitch uses it
  std::int32_t week = 0;    // game.recruiting_week when the pitch started (1..4)
  bool recorded = false;    // set once the finished pitch is written
};

}  // namespace quill::app
