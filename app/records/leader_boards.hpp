#pragma once
// The record book's leader boards: players ranked in each record statistic over one season,
// the best single seasons of all time or whole careers, in the nation, one conference (by
// the conferences programs belong to now) or one program.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/scope_arg.hpp"
#include "app/tables/record_book.hpp"

namespace quill::app {

enum class SpanKind : std::uint8_t { Season, BestSeasons, Career };
struct Span {
  SpanKind kind = SpanKind::Career;
  std::int64_t year = 0;  // of a "season" span
};
// {"kind": "season", "year": n} | {"kind": "best_seasons"} | {"kind": "career"}; the last
// two take no year (absent or null). Other keys are ignored.
bool read_span(json::Reader& r, Span& out);

// A row's texts point into the names its call read (LeaderBoards::names), which the boards'
// value carries with it.
struct LeaderRow {
  std::uint64_t rank = 0;
  std::uint32_t g = 0;
  std::uint32_t min = 0;
  std::int64_t player_id = 0;
  std::string_view name;
  std::string_view position;
  std::int64_t program_id = 0;
  std::string_view school;
  std::string years;
  double value = 0.0;
  std::uint32_t volume = 0;
};
struct LeaderBoard {
  std::string_view stat;
  std::string_view title;
  std::string_view format;
  std::string_view volume;
  std::vector<LeaderRow> rows;
};
// A board and its rows as JSON, so that a list of them can be a member of a form.
void write_json(json::Writer& w, const LeaderRow& r);
void write_json(json::Writer& w, const LeaderBoard& b);

// The players and schools a call's rows name, read once per call: every player at once when
// the rows are many, else each as a row first asks for him.
class LeaderNames {
 public:
  explicit LeaderNames(db::Connection& c) : c_(&c) {}
  // From here on every player is read at once when `rows` more rows are to be named.
  Result<void, AppError> expect(std::size_t rows);
  // None when the player or the program is missing; a position that names none is damage.
  struct Names {
    std::string_view name;
    std::string_view position;
    std::string_view school;
  };
  Result<std::optional<Names>, AppError> find(std::int64_t player_id, std::int64_t program_id);
  // Whether find reads nothing more of the save (every player and school read already), and so
  // may be asked from several threads at once.
  bool reads_nothing_more() const { return players_read_ && schools_read_; }

 private:
  Result<const LeaderPlayer*, AppError> player(std::int64_t id);
  Result<void, AppError> read_schools();

  db::Connection* c_;
  bool schools_read_ = false;
  std::vector<SchoolEntry> schools_;   // by id
  bool players_read_ = false;
  std::vector<LeaderPlayer> players_;  // every player by id, once read at once
  std::optional<LeaderPlayerLookup> lookup_;
  std::map<std::int64_t, std::optional<LeaderPlayer>> looked_up_;
};

struct LeaderBoards {
  LeaderNames names;
  std::vector<LeaderBoard> boards;
};

// Every board in table order with at most `limit` rows each (none: every qualifying row), or
// only the board whose label is `stat` (no board when no label matches).
Result<LeaderBoards, AppError> query_records(db::Connection& c, const Span& span, const Scope& scope,
                                             std::int64_t current_year, std::optional<std::string_view> stat,
                                             std::optional<std::size_t> limit);

// "2031" for one season; "2029–31" for a span (the last year's two last digits).
std::string years_text(std::int64_t first, std::int64_t last);

struct LeadersArgs {
  Span span;
  Scope scope;
  static ArgResult<LeadersArgs> read(const Args& a);
};
struct LeaderboardArgs {
  Span span;
  Scope scope;
  std::string stat;
  static ArgResult<LeaderboardArgs> read(const Args& a);
};

// Every board, ten rows at most; one board, every row.
Result<Json, AppError> leaders(SaveCall& call, const LeadersArgs& args);
Result<Json, AppError> leaderboard(SaveCall& call, const LeaderboardArgs& args);

}  // namespace quill::app
