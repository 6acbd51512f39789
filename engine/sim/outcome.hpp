#pragma once
// What a shot, a foul or a trip to the line leaves for the possession to do next.
#include <cstddef>
#include <cstdint>

namespace quill {

enum class Next : std::uint8_t {
  Keep,       // the offense keeps the ball without free throws
  Over,       // the other side has the ball (or the clock ran out)
  Offensive,  // an offensive rebound; `rebounder` is his lineup slot
};

struct Outcome {
  Next next = Next::Over;
  std::size_t rebounder = 0;
};

}  // namespace quill
