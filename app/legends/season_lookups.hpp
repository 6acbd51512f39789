#pragma once
// What the legends look up for every stored season line: its program's season result and the
// awards of the player's season there. Each of some hundred thousand lines asks, so neither
// lookup hashes.
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/tables/rushmore.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/legacy.hpp"

namespace quill::app {

// A program's season as the legends count it, from its seasons row.
struct SeasonResult {
  std::int64_t conference = 0;
  bool conference_champion = false;
  Finish finish = Finish::None;
};

// The programs' seasons by (program, year), the first row of a pair the one found: a table of
// both ids where they are compact (a few hundred programs over some seasons), else a search of
// the rows sorted.
class SeasonResults {
 public:
  explicit SeasonResults(const std::vector<SeasonFinishRow>& rows);
  const SeasonResult* find(std::int64_t program, std::int64_t year) const;

 private:
  struct Keyed {
    std::int64_t program = 0, year = 0;
    SeasonResult result;
  };
  std::int64_t first_program_ = 0, first_year_ = 0;
  std::uint64_t years_ = 0;
  std::vector<std::optional<SeasonResult>> table_;  // by program, then year
  std::vector<Keyed> sorted_;                       // by program and year, else
};

// The awards of a player's season with a program, in award-row order (rows of a kind not known
// left out), sorted by (player, year, program): the order the lines of a stored run come in.
using SeasonKey = std::tuple<std::int64_t, std::int64_t, std::int64_t>;
struct SeasonAwards {
  SeasonKey key;
  std::vector<LegacyAward> awards;
};
std::vector<SeasonAwards> awards_by_season(const std::vector<AwardHolderRow>& holders);

// A cursor through them for lines asked for mostly in that order: a line's awards, or that it
// has none, found a step or two on from the last line's, else by a search of them all.
class AwardsCursor {
 public:
  explicit AwardsCursor(std::vector<SeasonAwards>& seasons) : seasons_(seasons) {}
  // The season's awards, or none.
  std::vector<LegacyAward>* find(const SeasonKey& key);

 private:
  std::vector<SeasonAwards>& seasons_;
  std::size_t at_ = 0;
};

}  // namespace quill::app
