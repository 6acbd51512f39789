#include "app/tables/game_results.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/query.hpp"
#include "app/tables/stat_columns.hpp"
#include "app/tables/table_io.hpp"
#include "engine/ratings.hpp"
#include "engine/records/box_stats.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kScoreSql =
    "UPDATE games SET away_pts = ?2, home_pts = ?3, away_poss = ?4, home_poss = ?5, linescore = ?6, plays = ?7"
    "\nWHERE id = ?1";

std::string box_line_head(std::string_view insert) {
  return stat_query(std::string(insert) + " INTO box_lines (game_id, player_id, program_id, slot, position, ",
                    stat_list<StatList{.table = StatList::Table::BoxLines, .first = kStatGs}>, ")\nVALUES ");
}
const std::string kBoxLineHead = box_line_head("INSERT");
// The same for a writer that checks the lines' parents itself.
const std::string kBoxLineFailHead = box_line_head("INSERT OR FAIL");
constexpr std::string_view kBoxLineValues =
    "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21,"
    "\n?22, ?23, ?24, ?25)";
// The values of the rows after the first: the same columns, numbered on from the row before.
constexpr std::string_view kBoxLineMoreValues = ",\n(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr int kBoxLineParams = 25;
// Rows of one statement at most: a game's lines mostly go in at once.
constexpr std::size_t kRowsPerStatement = 32;

// Parameters of the counts: fgm .. pts from ?8, dfga and dfgm at ?23 and ?24.
constexpr int kFirstCountParam = 8;
constexpr int kPlusMinusParam = 22;
constexpr int kDefendedParam = 23;
constexpr int kSavedParam = 25;

Result<void, AppError> run(db::Statement& st) {
  return st.run();
}

// The library's own error for a row whose parent is missing.
db::DbError missing_parent() { return db::DbError{SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed"}; }

// Without the connection's checks, a statement's rows are checked as the library checks them:
// after the statement, once no other constraint stopped it.
Result<void, AppError> check_parents(const ResultStatements& st, std::int64_t program_id, const BoxLine& line) {
  if (!st.parents) return {};
  if (st.parents->players.contains(line.player_id) && st.parents->programs.contains(program_id)) return {};
  return unexpected(AppError(missing_parent()));
}

// The insert of `rows` box lines.
std::string box_lines_sql(std::size_t rows, bool checks_parents) {
  const std::string& head = checks_parents ? kBoxLineFailHead : kBoxLineHead;
  std::string sql;
  sql.reserve(head.size() + kBoxLineValues.size() + (rows - 1) * kBoxLineMoreValues.size());
  sql.append(head).append(kBoxLineValues);
  for (std::size_t i = 1; i < rows; ++i) sql.append(kBoxLineMoreValues);
  return sql;
}

// The binds of the box-line statements. Each use sets every parameter, and the only texts are
// position names, constants of the program; so a statement is reset without clearing its old
// values first and its texts are bound where they lie rather than copied, which the wrapper's
// reset and binds do for every other statement. The first failing bind is kept and reported
// as the wrapper's step reports one.
class LineBinds {
 public:
  explicit LineBinds(db::Statement& q) : q_(q) { sqlite3_reset(q.raw()); }
  void i64(int index, std::int64_t v) { keep(sqlite3_bind_int64(q_.raw(), index, v)); }
  void constant_text(int index, std::string_view text) {
    keep(sqlite3_bind_text64(q_.raw(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
  Result<void, AppError> run() {
    if (rc_ != SQLITE_OK) return unexpected(AppError(db::DbError{rc_, sqlite3_errstr(rc_)}));
    return q_.run();
  }

 private:
  void keep(int rc) {
    if (rc_ == SQLITE_OK) rc_ = rc;
  }
  db::Statement& q_;
  int rc_ = SQLITE_OK;
};

// The parameters of one line, numbered from base + 1; a line without a position binds "".
void bind_box_line(LineBinds& q, int base, std::int64_t game_id, std::int64_t program_id, std::int64_t slot,
                   const BoxLine& line) {
  q.i64(base + 1, game_id);
  q.i64(base + 2, line.player_id);
  q.i64(base + 3, program_id);
  q.i64(base + 4, slot);
  q.constant_text(base + 5, line.position ? position_name(*line.position) : std::string_view(""));
  q.i64(base + 6, line.started ? 1 : 0);
  q.i64(base + 7, stored_seconds(line.sec));
  for (std::size_t i = 0; i < kBoxCountColumnCount; ++i) {
    const int param = i < kCountsBeforePlusMinus ? kFirstCountParam + static_cast<int>(i)
                                                 : kDefendedParam + static_cast<int>(i - kCountsBeforePlusMinus);
    q.i64(base + param, static_cast<std::int64_t>(line.*kBoxCountColumns[i].count));
  }
  q.i64(base + kPlusMinusParam, static_cast<std::int64_t>(line.pm));
  q.i64(base + kSavedParam, stored_dsaved(line.dsaved));
}

Result<db::Statement*, AppError> rows_statement(ResultStatements& st, std::size_t rows) {
  if (rows == 1) return &st.line;
  auto found = st.line_rows.find(rows);
  if (found == st.line_rows.end()) {
    QUILL_TRY(auto prepared, st.connection->prepare(box_lines_sql(rows, st.parents != nullptr)));
    found = st.line_rows.emplace(rows, std::move(prepared)).first;
  }
  return &found->second;
}

}  // namespace

LineParents::Ids::Ids(std::vector<std::int64_t> ascending) : ids_(std::move(ascending)) {
  if (ids_.empty()) return;
  // A bit for each id of the span, where it costs no more than four times the ids' own room.
  const std::uint64_t span = static_cast<std::uint64_t>(ids_.back()) - static_cast<std::uint64_t>(ids_.front());
  if (span >= ids_.size() * 4 * 64) return;
  first_ = ids_.front();
  present_.assign(span + 1, false);
  for (const std::int64_t id : ids_) present_[static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(first_)] = true;
}

bool LineParents::Ids::contains(std::int64_t id) const {
  if (present_.empty()) return std::binary_search(ids_.begin(), ids_.end(), id);
  if (id < first_) return false;
  const std::uint64_t at = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(first_);
  return at < present_.size() && present_[at];
}

Result<ResultStatements, AppError> prepare_result_statements(db::Connection& c, const LineParents* parents) {
  QUILL_TRY(auto score, c.prepare(kScoreSql));
  QUILL_TRY(auto line, c.prepare(box_lines_sql(1, parents != nullptr)));
  return ResultStatements{std::move(score), std::move(line), &c, {}, parents};
}

Result<void, AppError> write_game_score(ResultStatements& st, const GameScoreRow& s) {
  db::Statement& q = st.score;
  q.reset();
  q.bind(1, s.game_id)
      .bind(2, static_cast<std::int64_t>(s.away_pts))
      .bind(3, static_cast<std::int64_t>(s.home_pts))
      .bind(4, static_cast<std::int64_t>(s.away_poss))
      .bind(5, static_cast<std::int64_t>(s.home_poss))
      .bind(6, s.linescore)
      .bind(7, s.plays);
  return run(q);
}

Result<void, AppError> write_box_line_row(ResultStatements& st, std::int64_t game_id, std::int64_t program_id,
                                          std::int64_t slot, const BoxLine& line) {
  LineBinds q(st.line);
  bind_box_line(q, 0, game_id, program_id, slot, line);
  if (auto r = q.run(); !r) return r;
  return check_parents(st, program_id, line);
}

Result<void, AppError> write_box_line_rows(ResultStatements& st, std::int64_t game_id,
                                           std::span<const SideLines> sides) {
  struct Pending {
    std::int64_t program_id;
    std::int64_t slot;
    const BoxLine* line;
  };
  std::vector<Pending> rows;
  for (const SideLines& side : sides) {
    for (std::size_t slot = 0; slot < side.lines.size(); ++slot)
      rows.push_back({side.program_id, static_cast<std::int64_t>(slot), &side.lines[slot]});
  }
  for (std::size_t at = 0; at < rows.size(); at += kRowsPerStatement) {
    const std::size_t n = std::min(kRowsPerStatement, rows.size() - at);
    QUILL_TRY(auto statement, rows_statement(st, n));
    LineBinds q(*statement);
    for (std::size_t i = 0; i < n; ++i) {
      const Pending& row = rows[at + i];
      bind_box_line(q, static_cast<int>(i) * kBoxLineParams, game_id, row.program_id, row.slot, *row.line);
    }
    if (auto r = q.run(); !r) return r;
    for (std::size_t i = 0; i < n; ++i) {
      if (auto r = check_parents(st, rows[at + i].program_id, *rows[at + i].line); !r) return r;
    }
  }
  return {};
}

Result<LineParents, AppError> load_line_parents(db::Connection& c) {
  QUILL_TRY(auto players, db::query_all<std::int64_t>(c, "SELECT id FROM players ORDER BY id", first_int));
  QUILL_TRY(auto programs, db::query_all<std::int64_t>(c, "SELECT id FROM programs ORDER BY id", first_int));
  return LineParents{LineParents::Ids(std::move(players)), LineParents::Ids(std::move(programs))};
}

}  // namespace quill::app
