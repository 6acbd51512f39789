#pragma once
// Ranking for the leader boards: the lines offered to each board kept in leader order, and a
// board's rows made from them with their ranks and names.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "app/error.hpp"
#include "app/records/leader_boards.hpp"
#include "app/records/record_stats.hpp"
#include "common/result.hpp"

namespace quill::app::leader_parts {

// A line with a value on the board being built, with its place in leader order: better value
// (in the IEEE total order, as one unsigned key), lower player id, earlier first season, and of
// one player's two programs in a season the lower program id. That is a whole order on the
// lines of a call, so keeping the first few of a long list gives the rows sorting it would.
// The totals are the line's as the call holds them (its season lines or its careers).
struct Candidate {
  std::uint64_t order = 0;
  std::int64_t player_id = 0;
  std::int64_t first_year = 0;
  std::int64_t program_id = 0;
  std::int64_t last_year = 0;
  const StatTotals* totals = nullptr;
  double value = 0.0;
};

inline std::uint64_t order_key(double v, bool lower_is_better) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const std::uint64_t ascending = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
  return lower_is_better ? ascending : ~ascending;
}

inline bool before(const Candidate& a, const Candidate& b) {
  return std::tie(a.order, a.player_id, a.first_year, a.program_id) <
         std::tie(b.order, b.player_id, b.first_year, b.program_id);
}

// One board being built: the first `limit` candidates in leader order, or all of them. A short
// board keeps its best so far in a heap, the worst of them on top, so that a long list costs
// one comparison a line.
class BoardOrder {
 public:
  BoardOrder(const StatDefinition& stat, std::optional<std::size_t> limit) : stat_(&stat), limit_(limit) {}
  const StatDefinition& stat() const { return *stat_; }

  // 7.1 the line, when it qualifies with a value; `totals` are its own as the call keeps them
  void offer(const RecordLine& line, const StatTotals& totals) {
    if (!qualifies(line, stat_->qualifier)) return;
    const auto v = stat_->stat_value(line.totals, line.shares);
    if (!v) return;
    add(Candidate{order_key(*v, stat_->lower_is_better), line.player_id, line.first_year, line.program_id,
                  line.last_year, &totals, *v});
  }
  // Takes the candidates another board of the same stat kept: the first `limit` of both, as
  // the order is whole, are those one board offered every line would keep.
  void take(BoardOrder&& other) {
    for (const Candidate& c : other.out_) add(c);
    other.out_.clear();
  }
  // The candidates in leader order.
  std::vector<Candidate>& finish() {
    if (limit_) std::sort_heap(out_.begin(), out_.end(), before);
    else std::sort(out_.begin(), out_.end(), before);
    return out_;
  }

 private:
  void add(const Candidate& c) {
    if (!limit_) return out_.push_back(c);
    if (out_.size() < *limit_) {
      out_.push_back(c);
      std::push_heap(out_.begin(), out_.end(), before);
    } else if (!out_.empty() && before(c, out_.front())) {
      std::pop_heap(out_.begin(), out_.end(), before);
      out_.back() = c;
      std::push_heap(out_.begin(), out_.end(), before);
    }
  }

  const StatDefinition* stat_;
  std::optional<std::size_t> limit_;
  std::vector<Candidate> out_;
};

// A whole board's rows are made, and written, in runs of this many at once.
constexpr std::size_t kRowsPerRun = 2048;

// 7.2 one board's rows with their names, equal values sharing a rank (1, 2, 2, 4). A whole
// board names every player read at once, and its rows are made in runs at once, each from the
// rank its first row takes.
Result<LeaderBoard, AppError> board_rows(const StatDefinition& stat, const std::vector<Candidate>& ranked,
                                         LeaderNames& names);

}  // namespace quill::app::leader_parts
