#pragma once
// The order of a newly generated recruit class by score, before stars are handed out by rank:
// equal scores and reruns always rank the same way.
#include <cstdint>
#include <span>

namespace quill {

// Sorts indices into `scores` by score from highest to lowest (IEEE total order), equal
// scores by index ascending.
void order_class_by_score(std::span<std::uint64_t> indices, std::span<const double> scores);

}  // namespace quill
