/*
 * Turns one statistic's candidates, already in leader order, into a finished board, and formats
 * the years a row shows. The names are asked for first; then one shared row maker walks the list,
 * whole or in separate runs whose rows are joined in order. Both ways give the same ranks, since a
 * run finds its first rank from the full list.
 */
#include "app/records/leader_order.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "app/batch_pool.hpp"

namespace quill::app {
namespace leader_parts {

Result<LeaderBoard, AppError> board_rows(const StatDefinition& stat, const std::vector<Candidate>& ranked,
                                         LeaderNames& names) {
  QUILL_TRY(names.expect(ranked.size()));
  LeaderBoard board{stat.label, stat.description, stat.format, volume_label(stat.qualifier), {}};
  // Steps back to the first of an equal group, so a run starting inside a tie ranks correctly: for
  // values 30, 25, 25, 20, index 2 steps back to 1 and gives rank 2.
  const auto rank_at = [&](std::size_t i) {
    while (i > 0 && ranked[i].order == ranked[i - 1].order) --i;
    return static_cast<std::uint64_t>(i + 1);
  };
  // the rows of [first, last) onto `rows`, or the first failure among them
  const auto make_rows = [&](std::size_t first, std::size_t last,
                             std::vector<LeaderRow>& rows) -> Result<void, AppError> {
    std::uint64_t rank = first == last ? 0 : rank_at(first);
    for (std::size_t i = first; i < last; ++i) {
      const Candidate& cand = ranked[i];
      if (i > first && cand.order != ranked[i - 1].order) rank = i + 1;
      const StatTotals& totals = *cand.totals;
      QUILL_TRY(const auto found, names.find(cand.player_id, cand.program_id));
      // a missing player or program only drops the row; its place still counts
      if (!found) continue;
      rows.push_back(LeaderRow{rank, totals.g, clamp_round_u32(totals.sec / 60.0), cand.player_id, found->name,
                               found->position, cand.program_id, found->school,
                               years_text(cand.first_year, cand.last_year), cand.value,
                               line_volume(totals, stat.qualifier)});
    }
    return {};
  };
  // The jobs further down share `names`, so a long list is split only when it reports nothing more
  // to read.
  if (ranked.size() <= kRowsPerRun || !names.reads_nothing_more()) {
    board.rows.reserve(ranked.size());
    QUILL_TRY(make_rows(0, ranked.size(), board.rows));
    return board;
  }
  struct Run {
    std::vector<LeaderRow> rows;
    std::optional<AppError> failure;
  };
  // Rounds up: 5000 candidates make 7047 / 2048 = 3 runs, the last of 904.
  std::vector<Run> runs((ranked.size() + kRowsPerRun - 1) / kRowsPerRun);
  // Each job writes only to its own `runs[k]`, so the jobs need no lock between them.
  run_jobs(batch_runner(), runs.size(), [&](std::size_t k) {
    const std::size_t first = k * kRowsPerRun, last = std::min(ranked.size(), first + kRowsPerRun);
    runs[k].rows.reserve(last - first);
    if (auto r = make_rows(first, last, runs[k].rows); !r) runs[k].failure = std::move(r).error();
  });
  std::size_t count = 0;
  // Checked in run order, so the failure returned is the earliest in the list, whichever job ended
  // first.
  for (const Run& run : runs) {
    if (run.failure) return unexpected(*run.failure);
    count += run.rows.size();
  }
  board.rows.reserve(count);
  for (Run& run : runs) std::move(run.rows.begin(), run.rows.end(), std::back_inserter(board.rows));
  return board;
}

}  // namespace leader_parts

std::string years_text(std::int64_t first, std::int64_t last) {
  char text[48];
  // An int64 takes at most 20 characters, which leaves room for the dash's 3 bytes and two digits.
  char* end = std::to_chars(text, text + 24, first).ptr;
  if (first != last) {
    constexpr std::string_view kDash = "\u2013";
    // Stays in 0..99 for a negative year too; 1998 to 2003 reads 1998–03.
    const auto two = static_cast<int>(((last % 100) + 100) % 100);
    end = std::copy(kDash.begin(), kDash.end(), end);
    *end++ = static_cast<char>('0' + two / 10);
    *end++ = static_cast<char>('0' + two % 10);
  }
  return std::string(text, end);
}

}  // namespace quill::app
