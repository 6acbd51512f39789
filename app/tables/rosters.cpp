#include "app/tables/rosters.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "app/db/query.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kSimRosterHead = "SELECT id, program_id, position, height, ";
// Every roster in one pass over the table; one program's through the program index, whose
// entries of a program and status already stand in id order.
constexpr std::string_view kSimRosterTail = "\nFROM players WHERE status = 'rostered' ORDER BY id";
constexpr std::string_view kSimRosterOfTail =
    "\nFROM players WHERE program_id = ?1 AND status = 'rostered' ORDER BY id";

constexpr std::string_view kMinutesSql =
    "SELECT b.player_id, g.day, b.sec FROM box_lines b JOIN games g ON g.id = b.game_id"
    "\nWHERE g.year = ?1 AND g.day >= ?2 AND g.home_pts IS NOT NULL ORDER BY g.day, g.id";

constexpr std::string_view kRosterHead =
    "SELECT id, first_name, last_name, position, hs_class, hand, height, hometown, home_state, potential, ";
constexpr std::string_view kRosterTail = " FROM players WHERE program_id = ?1 AND status = 'rostered'";

constexpr std::string_view kRatingsTableTail =
    ", g.id, g.school, c.id, c.abbrev\n"
    "  FROM players p JOIN programs g ON g.id = p.program_id JOIN conferences c ON c.id = g.conference_id\n"
    " WHERE p.status = 'rostered'";
constexpr std::string_view kRatingsTableHead =
    "SELECT p.id, p.first_name, p.last_name, p.position, p.hs_class, p.hand, p.height, p.hometown, p.home_state,\n"
    "       p.potential, ";

constexpr std::string_view kDraftSql = "SELECT player_id, pick, early FROM draft_picks WHERE program_id = ?1 AND year = ?2";

constexpr std::string_view kTallyHead = "SELECT program_id, position, ";
constexpr std::string_view kTallyTail = " FROM players WHERE status = 'rostered'";
constexpr std::string_view kListingSql =
    "SELECT position, hs_class FROM players WHERE id = ?1 AND program_id = ?2 AND status = 'rostered'";
constexpr std::string_view kReleaseSql =
    "UPDATE players SET status = 'departed' WHERE id = ?1 AND program_id = ?2 AND status = 'rostered'";
constexpr std::string_view kStorePositionSql = "UPDATE players SET position = ?1 WHERE id = ?2";

std::int32_t whole_points(std::int32_t tenths) {
  const std::int64_t t = static_cast<std::int64_t>(tenths) + 5;
  std::int64_t q = t / 10;
  if (t % 10 < 0) --q;  // floor, also for a damaged negative value
  return static_cast<std::int32_t>(q);
}

// A damaged-save error for a position text that is none of the five.
template <class T>
Result<T, AppError> bad_position(std::string message) {
  return unexpected(AppError::damaged(std::move(message)));
}

// The bio columns a roster row starts with (id, first_name, last_name, position, hs_class,
// hand, height, hometown, home_state, potential) and the fourteen ratings after them; the
// position text is kept for place_roster_player.
void read_roster_columns(db::Row& row, std::int64_t year, RosterPlayer& p, std::string& position) {
  p.id = row.i64();
  p.first_name = row.text();
  p.last_name = row.text();
  position = row.text();
  p.class_label = std::string(class_label(year, row.i64()));
  p.hand = row.text();
  p.height = row.i32();
  p.hometown = row.text();
  p.home_state = row.text();
  p.potential = row.text();
  p.ratings = read_rating_columns(row);
}

// The position parsed and the overall at it; a text that is none of the five is the damaged save.
Result<void, AppError> place_roster_player(RosterPlayer& p, std::string_view position) {
  auto parsed = parse_position(position);
  if (!parsed) return bad_position<void>(std::move(parsed).error());
  p.position = *parsed;
  p.ovr = overall_rating(*parsed, p.ratings);
  return {};
}

constexpr int kFirstSimRating = 4;

// The column's integer, when it holds one.
std::optional<std::int64_t> plain_integer(sqlite3_stmt* st, int col) {
  if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_int64(st, col);
}

std::optional<std::int32_t> plain_int32(sqlite3_stmt* st, int col) {
  const auto v = plain_integer(st, col);
  if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*v);
}

// One sim-roster row as the checked reader would read it, or none when it is not of the plain
// form (the checked reader then answers, with its own error where there is one).
std::optional<Player> plain_sim_player(const db::Statement& st, std::int64_t& program) {
  sqlite3_stmt* raw = st.raw();
  const auto id = plain_integer(raw, 0);
  const auto of = plain_integer(raw, 1);
  if (!id || !of || sqlite3_column_type(raw, 2) != SQLITE_TEXT) return std::nullopt;
  auto listed = parse_position(st.column_text_view(2));
  const auto height = plain_int32(raw, 3);
  if (!listed || !height) return std::nullopt;
  Player p;
  p.id = *id;
  p.listed = *listed;
  p.height = *height;
  for (std::size_t k = 0; k < kRatingCount; ++k) {
    const auto tenths = plain_int32(raw, kFirstSimRating + static_cast<int>(k));
    if (!tenths) return std::nullopt;
    p.ratings[k] = static_cast<double>(*tenths) / 10.0;
  }
  program = *of;
  return p;
}

// The statement of every roster, or of the one program's.
db::DbResult<db::Statement> prepare_sim_rosters(db::Connection& c, std::optional<std::int64_t> program_id) {
  static const std::string every = with_rating_columns(kSimRosterHead, kSimRosterTail);
  static const std::string one = with_rating_columns(kSimRosterHead, kSimRosterOfTail);
  return program_id ? db::prepare_bound(c, one, *program_id) : db::prepare_bound(c, every);
}

}  // namespace

std::string with_rating_columns(std::string_view before, std::string_view after) {
  std::string sql;
  sql.reserve(before.size() + kRatingColumns.size() + after.size());
  sql.append(before).append(kRatingColumns).append(after);
  return sql;
}

std::array<std::int32_t, kRatingCount> read_rating_columns(db::Row& row) {
  std::array<std::int32_t, kRatingCount> out{};
  for (auto& r : out) r = whole_points(row.i32());
  return out;
}

Result<RosterMap, AppError> load_sim_rosters(db::Connection& c, std::optional<std::int64_t> program_id) {
  QUILL_TRY(auto st, prepare_sim_rosters(c, program_id));
  RosterMap out;
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    std::int64_t program = 0;
    auto p = plain_sim_player(st, program);
    if (!p) return load_checked_sim_rosters(c, program_id);
    out[program].push_back(std::move(*p));
  }
}

Result<RosterMap, AppError> load_checked_sim_rosters(db::Connection& c, std::optional<std::int64_t> program_id) {
  QUILL_TRY(auto st, prepare_sim_rosters(c, program_id));
  RosterMap out;
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    db::Row row(st);
    Player p;
    p.id = row.i64();
    const std::int64_t program = row.i64();
    const std::string position = row.text();
    p.height = row.i32();
    for (auto& r : p.ratings) r = static_cast<double>(row.i32()) / 10.0;
    if (!row.ok()) return unexpected(*row.error());
    auto parsed = parse_position(position);
    if (!parsed) return bad_position<RosterMap>(std::move(parsed).error());
    p.listed = *parsed;
    out[program].push_back(std::move(p));
  }
}

Result<MinutesHistory, AppError> load_minutes_history(db::Connection& c, std::int64_t year, std::int32_t from_day) {
  struct Line {
    std::int64_t player_id;
    GameMinutes minutes;
  };
  QUILL_TRY(auto lines, db::query_all<Line>(
      c, kMinutesSql,
      [](const db::Statement& st) -> db::DbResult<Line> {
        db::Row row(st);
        Line l{row.i64(), {}};
        l.minutes.day = row.i32();
        l.minutes.minutes = static_cast<double>(row.i64()) / 60.0;
        return row.done(l);
      },
      year, from_day));
  MinutesHistory out;
  for (const Line& l : lines) out[l.player_id].push_back(l.minutes);
  return out;
}

std::string_view class_label(std::int64_t year, std::int64_t hs_class) {
  static constexpr std::string_view kLabels[] = {"IN", "FR", "SO", "JR", "SR"};
  const std::int64_t d = year - hs_class;
  return d >= 0 && d <= 4 ? kLabels[d] : std::string_view("--");
}

Result<std::vector<RosterPlayer>, AppError> load_roster_players(db::Connection& c, std::int64_t program_id,
                                                                std::int64_t year) {
  struct Read {
    RosterPlayer player;
    std::string position;
  };
  QUILL_TRY(auto rows, db::query_all<Read>(
      c, with_rating_columns(kRosterHead, kRosterTail),
      [year](const db::Statement& st) -> db::DbResult<Read> {
        db::Row row(st);
        Read r;
        read_roster_columns(row, year, r.player, r.position);
        return row.done(std::move(r));
      },
      program_id));

  struct Draft {
    std::int64_t player_id;
    std::optional<std::int32_t> pick;
    bool early;
  };
  QUILL_TRY(auto drafts, db::query_all<Draft>(
      c, kDraftSql,
      [](const db::Statement& st) -> db::DbResult<Draft> {
        db::Row row(st);
        Draft d{row.i64(), row.opt_i32(), row.flag()};
        return row.done(d);
      },
      program_id, year));

  std::vector<RosterPlayer> out;
  out.reserve(rows.size());
  for (Read& r : rows) {
    QUILL_TRY(place_roster_player(r.player, r.position));
    const auto d = std::find_if(drafts.begin(), drafts.end(), [&](const Draft& x) { return x.player_id == r.player.id; });
    if (d != drafts.end()) r.player.draft = RosterDraft{year, d->pick, d->early};
    out.push_back(std::move(r.player));
  }
  std::stable_sort(out.begin(), out.end(), [](const RosterPlayer& a, const RosterPlayer& b) {
    if (a.position != b.position) return a.position < b.position;
    return a.ovr > b.ovr;
  });
  return out;
}

namespace {

Result<std::vector<RatingsTableRow>, AppError> read_ratings_table(db::Connection& c, std::int64_t year) {
  struct Read {
    RatingsTableRow row;
    std::string position;
  };
  // The rating columns stand bare: no other table of the join has columns of those names.
  static const std::string sql = with_rating_columns(kRatingsTableHead, kRatingsTableTail);
  QUILL_TRY(auto rows, db::query_all<Read>(
      c, sql,
      [year](const db::Statement& st) -> db::DbResult<Read> {
        db::Row row(st);
        Read r;
        read_roster_columns(row, year, r.row.player, r.position);
        r.row.program_id = row.i64();
        r.row.school = row.text();
        r.row.conference_id = row.i64();
        r.row.conference = row.text();
        return row.done(std::move(r));
      }));
  // By last name, first name and id, as SQL's binary order compares texts: sorting here spares
  // the statement a sorter holding every column of five thousand rows.
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const RosterPlayer& x = rows[a].row.player;
    const RosterPlayer& y = rows[b].row.player;
    if (const int d = x.last_name.compare(y.last_name); d != 0) return d < 0;
    if (const int d = x.first_name.compare(y.first_name); d != 0) return d < 0;
    return x.id < y.id;
  });
  std::vector<RatingsTableRow> out;
  out.reserve(rows.size());
  for (const std::size_t i : order) {
    Read& r = rows[i];
    QUILL_TRY(place_roster_player(r.row.player, r.position));
    out.push_back(std::move(r.row));
  }
  return out;
}

}  // namespace

// Every rostered player of the league (the screen keeps its whole answer between reads).
Result<std::vector<RatingsTableRow>, AppError> load_ratings_table(db::Connection& c, std::int64_t year) {
  return read_ratings_table(c, year);
}

Result<std::map<std::int64_t, OverallTally>, AppError> load_overall_tallies(db::Connection& c) {
  QUILL_TRY(auto st, db::prepare_bound(c, with_rating_columns(kTallyHead, kTallyTail)));
  std::map<std::int64_t, OverallTally> out;
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    db::Row row(st);
    const std::int64_t program = row.i64();
    const std::string position = row.text();
    const auto ratings = read_rating_columns(row);
    if (!row.ok()) return unexpected(*row.error());
    auto parsed = parse_position(position);
    if (!parsed) return bad_position<std::map<std::int64_t, OverallTally>>(std::move(parsed).error());
    OverallTally& t = out[program];
    t.sum += overall_rating(*parsed, ratings);
    ++t.count;
  }
}

Result<std::optional<RosterListing>, AppError> load_roster_listing(db::Connection& c, std::int64_t player_id,
                                                                   std::int64_t program_id) {
  return db::query_first<RosterListing>(
      c, kListingSql,
      [](const db::Statement& st) -> db::DbResult<RosterListing> {
        db::Row row(st);
        RosterListing l{row.text(), row.i64()};
        return row.done(std::move(l));
      },
      player_id, program_id);
}

Result<bool, AppError> release_rostered_player(db::Connection& c, std::int64_t player_id,
                                               std::optional<std::int64_t> program_id) {
  QUILL_TRY(run_statement(c, kReleaseSql, player_id, program_id));
  return c.changes() > 0;
}

Result<void, AppError> store_player_position(db::Connection& c, std::int64_t player_id, Position position) {
  return run_statement(c, kStorePositionSql, position_name(position), player_id);
}

Result<std::map<std::int64_t, std::string>, AppError> load_player_names(db::Connection& c, std::int64_t program_id) {
  struct Name {
    std::int64_t id;
    std::string name;
  };
  QUILL_TRY(auto rows, db::query_all<Name>(
      c, "SELECT id, first_name || ' ' || last_name FROM players WHERE program_id = ?1 AND status = 'rostered'",
      [](const db::Statement& st) -> db::DbResult<Name> {
        db::Row row(st);
        Name n{row.i64(), row.text()};
        return row.done(std::move(n));
      },
      program_id));
  std::map<std::int64_t, std::string> out;
  for (Name& n : rows) out.emplace(n.id, std::move(n.name));
  return out;
}

}  // namespace quill::app
