#pragma once
// Every program-season of the save as the history screens read it, with the decided conference
// tournaments, the title games, the saved season bests and their holders, and the programs'
// present prestige.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// One program-season: its conference is the one stored with the season, else the program's
// present one; the school is today's name.
struct HistorySeasonRow {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // the abbreviation
  std::int64_t conference_id = 0;
  std::int32_t year = 0;
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::uint32_t conf_w = 0;
  std::uint32_t conf_l = 0;
  std::uint32_t conf_rank = 0;
  std::optional<std::uint32_t> net_rank;
  Finish finish = Finish::None;  // a stored text that names no finish counts as none
  std::int64_t prestige_before = 0;
  std::int64_t prestige_after = 0;
  std::optional<std::uint32_t> poll_rank;  // the preseason poll's rank of that year
};
// The NET rank where a season without one sorts after every ranked season.
inline std::uint32_t net_rank_or_last(const HistorySeasonRow& s) { return s.net_rank.value_or(999); }

// By program id, then year, so that "the first record" of a rule is always the same one.
Result<std::vector<HistorySeasonRow>, AppError> load_history_seasons(db::Connection& c);

struct ConferenceTournamentChampion {
  std::int64_t year = 0;
  std::int64_t conference_id = 0;  // the bracket's number
  std::int64_t program_id = 0;
};
// Every conference bracket with a champion, by year, then bracket id.
Result<std::vector<ConferenceTournamentChampion>, AppError> load_conference_tournament_champions(db::Connection& c);

// Program id -> its present prestige.
Result<std::unordered_map<std::int64_t, std::int64_t>, AppError> load_program_prestiges(db::Connection& c);

// The national title games, one statement prepared once and run per season.
class TitleGameScores {
 public:
  static Result<TitleGameScores, AppError> prepare(db::Connection& c);
  // "78-71", winner's points first; none when the year's title game has no stored score.
  Result<std::optional<std::string>, AppError> score(std::int64_t year);

 private:
  explicit TitleGameScores(db::Statement st) : st_(std::move(st)) {}
  db::Statement st_;
};

// One saved season best of a statistic, by year.
struct SeasonBestRow {
  std::int64_t year = 0;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::uint32_t value = 0;
};
// The bests of one statistic; `stat` is the stored key and is only ever bound.
class SeasonBests {
 public:
  static Result<SeasonBests, AppError> prepare(db::Connection& c);
  Result<std::vector<SeasonBestRow>, AppError> of_stat(std::string_view stat);
  // The holder's "first last" and the school of the program he set it for; no row is the
  // no-row database error.
  struct Holder {
    std::string name;
    std::string school;
  };
  Result<Holder, AppError> holder(std::int64_t player_id, std::int64_t program_id);

 private:
  SeasonBests(db::Statement bests, db::Statement holder) : bests_(std::move(bests)), holder_(std::move(holder)) {}
  db::Statement bests_;
  db::Statement holder_;
};

}  // namespace quill::app
