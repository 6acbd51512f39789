#pragma once
// A coach's evaluated seasons and the stops of his career they make: one stop per unbroken
// stint at one program, with its record, its deep runs, the prestige at arrival and departure
// and how it ended. Shared by the coach history and the user's career page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// How a stay at a program ended, or how a job came open.
enum class StopEnd : std::uint8_t { Fired, Retired, Left };
std::string_view stop_end_name(StopEnd end);

// One evaluation of the coach that has a season row for its program and year.
struct EvaluatedSeason {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;  // the program's present school
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  Finish finish = Finish::None;  // a stored name it does not know counts as none
  std::optional<std::int64_t> net_rank;
  double expectation = 0.0;
  double score = 0.0;
  double grade = 0.0;
  std::int32_t security = 0;
  bool fired = false;
};
// Newest year first.
Result<std::vector<EvaluatedSeason>, AppError> load_evaluated_seasons(db::Connection& c, std::int64_t coach_id);

struct CareerStop {
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t first = 0;
  std::optional<std::int64_t> last;  // none for the current job
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::uint32_t titles = 0;
  std::uint32_t final_fours = 0;
  std::uint32_t tournaments = 0;
  std::int64_t prestige_start = 0;
  std::int64_t prestige_end = 0;
  std::optional<StopEnd> ended;  // none while current
};

// How a current job without an evaluated season is dated: the given year, or the coach's
// hired year (the game's year when he has none).
struct DatedByYear {
  std::int64_t year = 0;
};
struct DatedByHire {};
using CurrentJobDate = std::variant<DatedByYear, DatedByHire>;

// The stops, newest first, from the seasons as loaded (newest first).
Result<std::vector<CareerStop>, AppError> build_career_stops(db::Connection& c, const GameRow& game,
                                                             std::int64_t coach_id,
                                                             const std::vector<EvaluatedSeason>& seasons,
                                                             std::optional<std::int64_t> present_program,
                                                             CurrentJobDate date);

// How much of each season a page shows: the line (year, program, school, record, finish, NET
// and whether he was fired there), or the line with the board's judgement of it as well.
enum class SeasonDetail : std::uint8_t { Line, Graded };
// The member "seasons", in the order given.
void write_seasons_entry(json::Writer& w, const std::vector<EvaluatedSeason>& seasons, SeasonDetail detail);

// The member "stops".
void write_career_stops(json::Writer& w, const std::vector<CareerStop>& stops);

}  // namespace quill::app
