/*
 * Rounds before truncating, so -2.5 becomes -3.0 and then -3.
 */
#include "common/float_order.hpp"

#include <cmath>

namespace quill {

std::int64_t round_half_away(double v) { return saturating_trunc(std::round(v)); }

}  // namespace quill
