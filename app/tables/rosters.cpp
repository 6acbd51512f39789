/*
 * Loads rostered players in the shapes their users need, from simulation rosters to roster rows,
 * the league's ratings table and overall tallies, and makes two small writes, a release and a
 * change of position. Ratings are stored in tenths: the simulation gets them as decimals, the
 * roster rows as rounded whole points. Most loads run in two steps, first a row form filling a
 * plain struct with the position still as text, then a pass that parses it and works out what
 * depends on it. A position that does not parse fails the whole load as a damaged save. Simulation
 * rosters have a second, faster reader that hands over to the checked one when a row is not plain.
 */
#include "app/tables/rosters.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "app/db/query.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

// A simulation player as stored: his program and listing beside him, the listing parsed after.
struct SimRead {
  Player player;
  std::int64_t program_id = 0;
  std::string position;
  std::array<double, kRatingCount> ratings{};
};
// Keeps the tenth, so a stored 734 becomes 73.4; the roster reads round the same value to 73.
std::array<double, kRatingCount> read_sim_ratings(db::Row& row) {
  std::array<double, kRatingCount> out{};
  for (auto& r : out) r = static_cast<double>(row.i32()) / 10.0;
  return out;
}
// The plain reader below reads these columns by place: the ratings from the fifth on.
inline constexpr db::RowForm kSimRosterForm{column("id", &SimRead::player, &Player::id),
                                            column("program_id", &SimRead::program_id),
                                            column("position", &SimRead::position),
                                            column("height", &SimRead::player, &Player::height),
                                            column(kRatingColumns, &SimRead::ratings, read_sim_ratings)};
// Every roster in one pass over the table; one program's through the program index, whose
// entries of a program and status already stand in id order.
constexpr std::string_view kSimRostersSql =
    db::select<kSimRosterForm, "\nFROM players WHERE status = 'rostered' ORDER BY id">;
constexpr std::string_view kSimRosterOfSql =
    db::select<kSimRosterForm, "\nFROM players WHERE program_id = ?1 AND status = 'rostered' ORDER BY id">;

struct MinutesLine {
  std::int64_t player_id = 0;
  GameMinutes minutes;
};
// The reads follow the column text "g.day, b.sec" in the form below. Seconds become fractional
// minutes, so 1830 gives 30.5.
GameMinutes read_game_minutes(db::Row& row) {
  GameMinutes m;
  m.day = row.i32();
  m.minutes = static_cast<double>(row.i64()) / 60.0;
  return m;
}
inline constexpr db::RowForm kMinutesForm{column("b.player_id", &MinutesLine::player_id),
                                          column("g.day, b.sec", &MinutesLine::minutes, read_game_minutes)};
// Only played games from the given day on, that day included. The order by day and game is what
// puts each player's list in play order in load_minutes_history.
constexpr std::string_view kMinutesSql = db::select<kMinutesForm,
    "FROM box_lines b JOIN games g ON g.id = b.game_id"
    "\nWHERE g.year = ?1 AND g.day >= ?2 AND g.home_pts IS NOT NULL ORDER BY g.day, g.id">;

// A roster row as stored: the listing is parsed, and the class label worked out for the year, after.
struct RosterRead {
  RosterPlayer player;
  std::string position;
  std::int64_t hs_class = 0;
  std::array<std::int32_t, kRatingCount> ratings{};
};
inline constexpr db::RowForm kRosterForm{
    column("p.id", &RosterRead::player, &RosterPlayer::id),
    column("p.first_name", &RosterRead::player, &RosterPlayer::first_name),
    column("p.last_name", &RosterRead::player, &RosterPlayer::last_name),
    column("p.position", &RosterRead::position),
    column("p.hs_class", &RosterRead::hs_class),
    column("p.hand", &RosterRead::player, &RosterPlayer::hand),
    column("p.height", &RosterRead::player, &RosterPlayer::height),
    column("p.hometown", &RosterRead::player, &RosterPlayer::hometown),
    column("p.home_state", &RosterRead::player, &RosterPlayer::home_state),
    column("p.potential", &RosterRead::player, &RosterPlayer::potential),
    // The rating columns stand bare: no other table of the ratings table's join has columns of those names.
    column(kRatingColumns, &RosterRead::ratings, read_rating_columns)};
constexpr std::string_view kRosterSql =
    db::select<kRosterForm, "FROM players p WHERE p.program_id = ?1 AND p.status = 'rostered'">;

// Lets the whole roster form stand as one entry of kRatingsTableForm. A column added to
// kRosterForm thus reaches both the single roster and the ratings table, in the same place of the
// text and of the reader.
RosterRead read_roster_part(db::Row& row) {
  RosterRead r;
  kRosterForm.read_into(row, r);
  return r;
}
struct RatingsTableRead {
  RosterRead roster;
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t conference_id = 0;
  std::string conference;
};
inline constexpr db::RowForm kRatingsTableForm{
    column(db::columns_of<kRosterForm>, &RatingsTableRead::roster, read_roster_part),
    column("g.id", &RatingsTableRead::program_id), column("g.school", &RatingsTableRead::school),
    column("c.id", &RatingsTableRead::conference_id), column("c.abbrev", &RatingsTableRead::conference)};
// The inner joins leave out a rostered player whose program, or whose program's conference, has no
// row.
constexpr std::string_view kRatingsTableSql = db::select<kRatingsTableForm,
    "\n  FROM players p JOIN programs g ON g.id = p.program_id JOIN conferences c ON c.id = g.conference_id\n"
    " WHERE p.status = 'rostered'">;

// One row of draft_picks. The pick may be NULL and stays none, yet the row still marks the player
// as having a draft entry.
struct DraftRead {
  std::int64_t player_id = 0;
  std::optional<std::int32_t> pick;
  bool early = false;
};
inline constexpr db::RowForm kDraftForm{column("player_id", &DraftRead::player_id), column("pick", &DraftRead::pick),
                                        column("early", &DraftRead::early)};
constexpr std::string_view kDraftSql = db::select<kDraftForm, "FROM draft_picks WHERE program_id = ?1 AND year = ?2">;

constexpr std::string_view kTallySql = db::select<kRosteredRatingsForm, "FROM players WHERE status = 'rostered'">;
inline constexpr db::RowForm kListingForm{column("position", &RosterListing::position),
                                          column("hs_class", &RosterListing::hs_class)};
constexpr std::string_view kListingSql =
    db::select<kListingForm, "FROM players WHERE id = ?1 AND program_id = ?2 AND status = 'rostered'">;

struct PlayerFullName {
  std::int64_t id = 0;
  std::string name;
};
inline constexpr db::RowForm kPlayerFullNameForm{column("id", &PlayerFullName::id),
                                                 column("first_name || ' ' || last_name", &PlayerFullName::name)};
constexpr std::string_view kPlayerNamesSql =
    db::select<kPlayerFullNameForm, "FROM players WHERE program_id = ?1 AND status = 'rostered'">;

// The status condition makes a repeated release match nothing, which release_rostered_player
// reports as false.
constexpr std::string_view kReleaseSql =
    "UPDATE players SET status = 'departed' WHERE id = ?1 AND program_id = ?2 AND status = 'rostered'";
constexpr std::string_view kStorePositionSql = "UPDATE players SET position = ?1 WHERE id = ?2";

// Rounds tenths to the nearest point, halves upward: 734 gives 73 and 735 gives 74. The sum is
// made in 64 bits because adding 5 to the largest 32-bit value would overflow.
std::int32_t whole_points(std::int32_t tenths) {
  const std::int64_t t = static_cast<std::int64_t>(tenths) + 5;
  std::int64_t q = t / 10;
  // Division truncates toward zero, so -12 becomes -7 and then 0; the negative remainder brings it
  // down to -1.
  if (t % 10 < 0) --q;  // floor, also for a damaged negative value
  return static_cast<std::int32_t>(q);
}

// A damaged-save error for a position text that is none of the five.
template <class T>
Result<T, AppError> bad_position(std::string message) {
  return unexpected(AppError::damaged(std::move(message)));
}

// The roster row's class label of the year, its ratings, its position parsed and the overall at
// it; a text that is none of the five is the damaged save.
Result<void, AppError> place_roster_player(RosterRead& r, std::int64_t year) {
  // The ratings must be in place before the overall is computed from them at the parsed position.
  // On an error the row is left half filled, so callers drop the whole load and do not use it.
  RosterPlayer& p = r.player;
  p.class_label = std::string(class_label(year, r.hs_class));
  p.ratings = r.ratings;
  auto parsed = parse_position(r.position);
  if (!parsed) return bad_position<void>(std::move(parsed).error());
  p.position = *parsed;
  p.ovr = overall_rating(*parsed, p.ratings);
  return {};
}

// Columns 0 to 3 are id, program_id, position and height. This number and the fixed places in
// plain_sim_player must move with kSimRosterForm.
constexpr int kFirstSimRating = 4;

// The column's integer, when it holds one.
std::optional<std::int64_t> plain_integer(sqlite3_stmt* st, int col) {
  // The type is asked first because SQLite would otherwise convert without complaint, reading a
  // NULL as 0 and a text as whatever number it starts with.
  if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_int64(st, col);
}

// A value outside 32 bits, such as 3000000000, is none instead of a wrapped number, so the row
// goes to the checked reader.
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
  // Works on the raw statement by column place and gives up at the first value of an unexpected
  // type, range or position text. It reports no error of its own, and program is written only once
  // the whole row has been read.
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
    // The same division as in read_sim_ratings, so a player gets identical ratings whichever
    // reader answers.
    p.ratings[k] = static_cast<double>(*tenths) / 10.0;
  }
  program = *of;
  return p;
}

// The statement of every roster, or of the one program's.
db::DbResult<db::Statement> prepare_sim_rosters(db::Connection& c, std::optional<std::int64_t> program_id) {
  // Both statements list the same columns in the same order, so either reader can take either one.
  return program_id ? db::prepare_bound(c, kSimRosterOfSql, *program_id) : db::prepare_bound(c, kSimRostersSql);
}

}  // namespace

// Nothing is put between the parts, so before and after must bring their own spaces and commas.
std::string with_rating_columns(std::string_view before, std::string_view after) {
  std::string sql;
  sql.reserve(before.size() + kRatingColumns.size() + after.size());
  sql.append(before).append(kRatingColumns).append(after);
  return sql;
}

// Consumes as many columns as there are ratings, starting where the row stands, so kRatingColumns
// must be the next thing in the SELECT. Each stored tenth is rounded to whole points.
std::array<std::int32_t, kRatingCount> read_rating_columns(db::Row& row) {
  std::array<std::int32_t, kRatingCount> out{};
  for (auto& r : out) r = whole_points(row.i32());
  return out;
}

std::array<std::int32_t, kRatingCount> read_rating_tenths(db::Row& row) {
  std::array<std::int32_t, kRatingCount> out{};
  for (auto& t : out) t = row.i32();
  return out;
}

// Tries the quick reader on each row. A single row it cannot take discards everything gathered so
// far and reads all of it again through the checked path, so one answer never mixes the two. A
// program without rostered players has no entry.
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

// Gives the same map as the quick path for plain rows, but goes through the row form, whose errors
// are passed on to the caller. The position is parsed here, after the read, because the form only
// delivers its text.
Result<RosterMap, AppError> load_checked_sim_rosters(db::Connection& c, std::optional<std::int64_t> program_id) {
  QUILL_TRY(auto st, prepare_sim_rosters(c, program_id));
  RosterMap out;
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    QUILL_TRY(SimRead r, kSimRosterForm.read(st));
    auto parsed = parse_position(r.position);
    if (!parsed) return bad_position<RosterMap>(std::move(parsed).error());
    r.player.listed = *parsed;
    r.player.ratings = r.ratings;
    out[r.program_id].push_back(std::move(r.player));
  }
}

// Rows arrive in play order and are appended, so each player's list runs from oldest to newest. A
// player without a box line in the span has no entry.
Result<MinutesHistory, AppError> load_minutes_history(db::Connection& c, std::int64_t year, std::int32_t from_day) {
  QUILL_TRY(auto lines, db::query_all<MinutesLine>(c, kMinutesSql, kMinutesForm.reader(), year, from_day));
  MinutesHistory out;
  for (const MinutesLine& l : lines) out[l.player_id].push_back(l.minutes);
  return out;
}

// The label is the number of years since the player's class. For 2026, class 2026 is "IN", 2025 is
// "FR" and 2022 is "SR"; a later class, or one more than four years back, gives "--". The views
// point at literals and stay valid for the whole run.
std::string_view class_label(std::int64_t year, std::int64_t hs_class) {
  static constexpr std::string_view kLabels[] = {"IN", "FR", "SO", "JR", "SR"};
  const std::int64_t d = year - hs_class;
  return d >= 0 && d <= 4 ? kLabels[d] : std::string_view("--");
}

// Reads the roster and the program's draft rows of the year once each, then joins them in memory
// by player id. A player without a draft row keeps draft as it was.
Result<std::vector<RosterPlayer>, AppError> load_roster_players(db::Connection& c, std::int64_t program_id,
                                                                std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<RosterRead>(c, kRosterSql, kRosterForm.reader(), program_id));
  QUILL_TRY(auto drafts, db::query_all<DraftRead>(c, kDraftSql, kDraftForm.reader(), program_id, year));

  std::vector<RosterPlayer> out;
  out.reserve(rows.size());
  for (RosterRead& r : rows) {
    // Must come before the sort below, which orders by the position and overall set here.
    QUILL_TRY(place_roster_player(r, year));
    const auto d =
        std::find_if(drafts.begin(), drafts.end(), [&](const DraftRead& x) { return x.player_id == r.player.id; });
    if (d != drafts.end()) r.player.draft = RosterDraft{year, d->pick, d->early};
    out.push_back(std::move(r.player));
  }
  // Groups by the order of the Position values, the highest overall first within each position.
  std::stable_sort(out.begin(), out.end(), [](const RosterPlayer& a, const RosterPlayer& b) {
    if (a.position != b.position) return a.position < b.position;
    return a.ovr > b.ovr;
  });
  return out;
}

namespace {

// Reads all rows first, then sorts and finishes them. One unreadable position fails the whole
// table.
Result<std::vector<RatingsTableRow>, AppError> read_ratings_table(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<RatingsTableRead>(c, kRatingsTableSql, kRatingsTableForm.reader()));
  // By last name, first name and id, as SQL's binary order compares texts: sorting here spares
  // the statement a sorter holding every column of five thousand rows.
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indexes, so the wide rows themselves stay where they are. The id breaks ties between
  // namesakes, which makes the order complete and a stable sort unnecessary.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const RosterPlayer& x = rows[a].roster.player;
    const RosterPlayer& y = rows[b].roster.player;
    if (const int d = x.last_name.compare(y.last_name); d != 0) return d < 0;
    if (const int d = x.first_name.compare(y.first_name); d != 0) return d < 0;
    return x.id < y.id;
  });
  std::vector<RatingsTableRow> out;
  out.reserve(rows.size());
  for (const std::size_t i : order) {
    // The order names each row exactly once, so its strings can be moved out without a later step
    // meeting an emptied row.
    RatingsTableRead& r = rows[i];
    QUILL_TRY(place_roster_player(r.roster, year));
    out.push_back(RatingsTableRow{std::move(r.roster.player), r.program_id, std::move(r.school), r.conference_id,
                                  std::move(r.conference)});
  }
  return out;
}

}  // namespace

// Every rostered player of the league (the screen keeps its whole answer between reads).
Result<std::vector<RatingsTableRow>, AppError> load_ratings_table(db::Connection& c, std::int64_t year) {
  return read_ratings_table(c, year);
}

// Keeps sum and count apart and leaves any average to the caller: overalls of 70 and 75 give 145
// and 2. Rows are tallied as they are stepped, without holding the league in memory. A program
// enters the map with its first player, so no entry has a count of 0.
Result<std::map<std::int64_t, OverallTally>, AppError> load_overall_tallies(db::Connection& c) {
  QUILL_TRY(auto st, db::prepare_bound(c, kTallySql));
  std::map<std::int64_t, OverallTally> out;
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    QUILL_TRY(const RosteredRatings r, kRosteredRatingsForm.read(st));
    auto parsed = parse_position(r.position);
    if (!parsed) return bad_position<std::map<std::int64_t, OverallTally>>(std::move(parsed).error());
    OverallTally& t = out[r.program_id];
    t.sum += overall_rating(*parsed, r.ratings);
    ++t.count;
  }
}

// None covers an unknown player, one of another program and one no longer rostered alike.
Result<std::optional<RosterListing>, AppError> load_roster_listing(db::Connection& c, std::int64_t player_id,
                                                                   std::int64_t program_id) {
  return db::query_first<RosterListing>(c, kListingSql, kListingForm.reader(), player_id, program_id);
}

Result<bool, AppError> release_rostered_player(db::Connection& c, std::int64_t player_id,
                                               std::optional<std::int64_t> program_id) {
  QUILL_TRY(run_statement(c, kReleaseSql, player_id, program_id));
  // The change count belongs to the latest write on the connection, so it must be read before any
  // other statement runs. False means that no rostered player matched.
  return c.changes() > 0;
}

// Matches by id alone, whatever the player's status or program, and stores the position as its
// name, the text form the loaders parse. The overall is not stored here; the loaders work it out
// from the position at each read.
Result<void, AppError> store_player_position(db::Connection& c, std::int64_t player_id, Position position) {
  return run_statement(c, kStorePositionSql, position_name(position), player_id);
}

// Holds only players rostered now, so a caller looking up a departed player's id finds no entry.
Result<std::map<std::int64_t, std::string>, AppError> load_player_names(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(auto rows, db::query_all<PlayerFullName>(c, kPlayerNamesSql, kPlayerFullNameForm.reader(), program_id));
  std::map<std::int64_t, std::string> out;
  for (PlayerFullName& n : rows) out.emplace(n.id, std::move(n.name));
  return out;
}

}  // namespace quill::app
