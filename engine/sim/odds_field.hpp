#pragma once
// The résumé map handed to choose_tournament_field in each odds run, cut to the teams that can
// make the field. The field is the automatic qualifiers and then the best-rated others, so the
// others beyond the best `size` never matter; leaving them out spares the field's sort most of
// the league (the bulk of an odds run's time otherwise). Internal to the standings odds.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace quill {

// Team keys are places in `resume`. Every automatic qualifier and the best `size` others (by
// rating, then the lower key, the field's own order) go into `out`, which is cleared first.
void field_candidates(std::span<const double> resume, std::span<const std::int64_t> automatic, std::size_t size,
                      std::map<std::int64_t, double>& out);

}  // namespace quill
