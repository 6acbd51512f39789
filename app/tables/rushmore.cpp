/*
 * Keeps the faces of each mountain and the log of how they got there, and answers the lookups on
 * players, seasons, awards and schools that go with them. `rushmore_faces` holds who stands on a
 * mountain now, while `rushmore_events` gains a row with each insertion and is not trimmed when a
 * face goes. In both tables a null picked_by means a carved face and a coach's id means a pick,
 * and several queries turn on that difference. Mountains are addressed by scope text and stored
 * id, so reads and writes must form both the same way. Writes of several statements stop at the
 * first failure and open no transaction themselves.
 */
#include "app/tables/rushmore.hpp"

#include <array>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

// Indexed by the value of MountainKind in both directions, so the order here must follow the enum.
// The texts are also what the rows hold: changing one would cut off the faces and events already
// stored under it.
constexpr std::array<std::string_view, 3> kScopeTexts = {"national", "conference", "program"};

inline constexpr db::RowForm kFaceForm{column("player_id", &RushmoreFace::player_id),
                                       column("year", &RushmoreFace::year),
                                       column("picked_by", &RushmoreFace::picked_by)};
// Reads the face's columns as one nested member of a wider row, so that StoredFace can reuse
// kFaceForm instead of repeating its columns.
RushmoreFace read_face(db::Row& row) {
  RushmoreFace f;
  kFaceForm.read_into(row, f);
  return f;
}

// A face as stored, its scope not yet parsed.
struct StoredFace {
  std::string scope;
  std::int64_t scope_id = 0;
  RushmoreFace face;
};
inline constexpr db::RowForm kStoredFaceForm{column("scope", &StoredFace::scope),
                                             column("scope_id", &StoredFace::scope_id),
                                             column(db::columns_of<kFaceForm>, &StoredFace::face, read_face)};
// load_rushmore_faces appends in this order, so each mountain's faces come out by year, with the
// lower player id first within a year.
constexpr std::string_view kFacesSql =
    db::select<kStoredFaceForm, "FROM rushmore_faces ORDER BY year, player_id">;
// Players that a coach's pick pushed off this mountain and who are not on it now. If a pick puts
// 40 in place of 12, then 12 is listed until he has a face row here again. Replacements made by
// carving do not count, and DISTINCT folds a player replaced twice into one.
constexpr std::string_view kReplacedByPicksSql =
    "SELECT DISTINCT replaced_id FROM rushmore_events\n"
    "WHERE scope = ?1 AND scope_id = ?2 AND picked_by IS NOT NULL AND replaced_id IS NOT NULL\n"
    "AND replaced_id NOT IN (SELECT player_id FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2)";
constexpr std::string_view kDeleteFaceSql =
    "DELETE FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2 AND player_id = ?3";
// picked_by is left out and so stays null, which marks the face as carved. kInsertEventSql does
// the same, and kCarvingsSql finds its events by it.
constexpr std::string_view kInsertFaceSql =
    "INSERT INTO rushmore_faces (scope, scope_id, player_id, year) VALUES (?1, ?2, ?3, ?4)";
constexpr std::string_view kInsertEventSql =
    "INSERT INTO rushmore_events (year, scope, scope_id, player_id, replaced_id) VALUES (?1, ?2, ?3, ?4, ?5)";
inline constexpr db::RowForm kLegacyPlayerForm{
    column("id", &LegacyPlayerRow::id), column("position", &LegacyPlayerRow::position),
    column("status = 'departed'", &LegacyPlayerRow::departed), column("hs_class", &LegacyPlayerRow::hs_class)};
// Both ends of the range are included, so a caller reading in batches must start the next one at
// last + 1. Players of any other status are passed over, so a range can give fewer rows than it
// has ids, or none.
constexpr std::string_view kLegacyPlayersSql = db::select<kLegacyPlayerForm,
    "FROM players\n"
    "WHERE id BETWEEN ?1 AND ?2 AND status IN ('rostered', 'departed') ORDER BY id">;
// (Each its own subquery: the library finds a lone MIN or MAX at an end of the key, but scans
// every row for the two together.)
struct IdSpan {
  // Both are null when `players` is empty, since MIN and MAX over no rows give NULL.
  std::optional<std::int64_t> first, last;
};
inline constexpr db::RowForm kIdSpanForm{column("(SELECT MIN(id) FROM players)", &IdSpan::first),
                                         column("(SELECT MAX(id) FROM players)", &IdSpan::last)};
// There is no outer FROM, so exactly one row comes back even from an empty table, as the
// single-row read in load_player_id_span needs.
constexpr std::string_view kPlayerIdSpanSql = db::statement<kIdSpanForm, "SELECT ", "">;
// In the table's key order, which the library reads straight through; without an order it would
// walk the year index and look each row up by its key.
// A conference champion is the season's first in its conference; a rank of NULL is none.
bool read_first_in_conference(db::Row& row) { return row.opt_i64() == std::optional<std::int64_t>(1); }

// The conference stored with the season wins, and the program's present one stands in only where
// the season has none. A conf_rank of 1 reads as champion; 2 or NULL does not.
inline constexpr db::RowForm kSeasonFinishForm{
    column("s.program_id", &SeasonFinishRow::program_id), column("s.year", &SeasonFinishRow::year),
    column("s.finish", &SeasonFinishRow::finish),
    column("s.conf_rank", &SeasonFinishRow::conference_champion, read_first_in_conference),
    column("COALESCE(s.conference_id, p.conference_id)", &SeasonFinishRow::conference_id)};
constexpr std::string_view kSeasonFinishesSql = db::select<kSeasonFinishForm,
    "\nFROM seasons s JOIN programs p ON p.id = s.program_id ORDER BY s.program_id, s.year">;

inline constexpr db::RowForm kAwardHolderForm{
    column("player_id", &AwardHolderRow::player_id), column("year", &AwardHolderRow::year),
    column("program_id", &AwardHolderRow::program_id), column("kind", &AwardHolderRow::kind),
    column("conference_id IS NULL", &AwardHolderRow::national), column("team", &AwardHolderRow::team)};
// No order is asked for, so callers must not rely on the sequence of the rows.
constexpr std::string_view kAwardHoldersSql = db::select<kAwardHolderForm, "FROM awards">;

constexpr std::string_view kMountainFacesSql =
    db::select<kFaceForm, "FROM rushmore_faces WHERE scope = ?1 AND scope_id = ?2">;
constexpr std::string_view kInsertPickedFaceSql =
    "INSERT INTO rushmore_faces (scope, scope_id, player_id, year, picked_by) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr std::string_view kInsertPickEventSql =
    "INSERT INTO rushmore_events (year, scope, scope_id, player_id, replaced_id, picked_by)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
// Only the coach's mark is removed; the face stays and from then on counts as carved. The last
// condition matters for the result of clear_rushmore_pick: SQLite counts a matched row as changed
// even when its value stays the same, so without it a carved face would be reported as a cleared
// pick.
constexpr std::string_view kClearPickSql =
    "UPDATE rushmore_faces SET picked_by = NULL\n"
    "WHERE scope = ?1 AND scope_id = ?2 AND player_id = ?3 AND picked_by IS NOT NULL";
// A player without a season has no school: "".
std::string read_school_or_none(db::Row& row) { return row.opt_text().value_or(""); }

// In SQL, joining text with NULL gives NULL, so the replaced player's name is null when nobody was
// replaced, and the coach's is null for a carving. The school is that of the player's latest
// season, not of the event's year: with seasons at A in year 3 and B in year 4, an event of year 3
// shows B.
inline constexpr db::RowForm kMountainEventForm{
    column("e.year", &MountainEventRow::year), column("e.player_id", &MountainEventRow::player_id),
    column("p.first_name || ' ' || p.last_name", &MountainEventRow::name),
    column("e.replaced_id", &MountainEventRow::replaced_id),
    column("r.first_name || ' ' || r.last_name", &MountainEventRow::replaced),
    column("c.first_name || ' ' || c.last_name", &MountainEventRow::picked_by),
    column("(SELECT g.school FROM player_seasons s JOIN programs g ON g.id = s.program_id\n"
           " WHERE s.player_id = e.player_id ORDER BY s.year DESC LIMIT 1)",
           &MountainEventRow::school, read_school_or_none)};
// The left joins keep events that have no replaced player or no coach; plain joins would drop
// them. Newest year first, and within a year the highest rowid first.
constexpr std::string_view kMountainEventsSql = db::select<kMountainEventForm,
    "\nFROM rushmore_events e JOIN players p ON p.id = e.player_id\n"
    "LEFT JOIN players r ON r.id = e.replaced_id LEFT JOIN coaches c ON c.id = e.picked_by\n"
    "WHERE e.scope = ?1 AND e.scope_id = ?2 ORDER BY e.year DESC, e.rowid DESC">;

inline constexpr db::RowForm kCarvingForm{column("e.player_id", &CarvingRow::player_id),
                                          column("e.replaced_id", &CarvingRow::replaced_id),
                                          column("r.first_name || ' ' || r.last_name", &CarvingRow::replaced)};
// Carvings only, picks being left out by the null test. They come in ascending rowid, the reverse
// of how kMountainEventsSql lists a year.
constexpr std::string_view kCarvingsSql = db::select<kCarvingForm,
    "\nFROM rushmore_events e LEFT JOIN players r ON r.id = e.replaced_id\n"
    "WHERE e.year = ?1 AND e.scope = ?2 AND e.scope_id = ?3 AND e.picked_by IS NULL ORDER BY e.rowid">;

inline constexpr db::RowForm kLegendIdentityForm{
    column("p.first_name || ' ' || p.last_name", &LegendIdentityRow::name),
    column("p.position", &LegendIdentityRow::position),
    column("p.hometown || ', ' || p.home_state", &LegendIdentityRow::hometown),
    column("g.school", &LegendIdentityRow::school), column("g.primary_color", &LegendIdentityRow::primary_color),
    column("g.secondary_color", &LegendIdentityRow::secondary_color)};
// Two lookups by id side by side, with no condition tying the player to the program. The row
// exists only when both ids do.
constexpr std::string_view kLegendIdentitySql =
    db::select<kLegendIdentityForm, "FROM players p, programs g WHERE p.id = ?1 AND g.id = ?2">;
// Counts years and not rows: three seasons of 100 programs give 3, not 300.
constexpr std::string_view kCompletedSeasonsSql = "SELECT COUNT(DISTINCT year) FROM seasons";

inline constexpr db::RowForm kUserSchoolForm{column("c.id", &UserSchoolRow::conference_id),
                                             column("c.name", &UserSchoolRow::conference),
                                             column("p.school", &UserSchoolRow::school)};
constexpr std::string_view kUserSchoolSql = db::select<kUserSchoolForm,
    "FROM programs p JOIN conferences c ON c.id = p.conference_id WHERE p.id = ?1">;

// National mountains are stored with scope id 0 whatever the key holds.
std::int64_t stored_id(const MountainKey& m) { return m.kind == MountainKind::National ? 0 : m.id; }

}  // namespace

// The kind must be one of the three listed, as the index is not checked.
std::string_view mountain_scope_text(MountainKind kind) { return kScopeTexts[static_cast<std::size_t>(kind)]; }

// The inverse of mountain_scope_text. The match is exact, including case, and any other text gives
// none.
std::optional<MountainKind> parse_mountain_scope(std::string_view text) {
  for (std::size_t i = 0; i < kScopeTexts.size(); ++i) {
    if (kScopeTexts[i] == text) return static_cast<MountainKind>(i);
  }
  return std::nullopt;
}

Result<MountainFaces, AppError> load_rushmore_faces(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<StoredFace>(c, kFacesSql, kStoredFaceForm.reader()));
  MountainFaces out;
  for (const StoredFace& r : rows) {
    const auto kind = parse_mountain_scope(r.scope);
    // A row with an unknown scope is skipped rather than failing the whole load.
    if (!kind) continue;
    // National rows gather under id 0 whatever scope_id they carry, the same folding that
    // stored_id does for writes. Without it one national mountain could split into several keys.
    out[MountainKey{*kind, *kind == MountainKind::National ? 0 : r.scope_id}].push_back(r.face);
  }
  return out;
}

Result<std::set<std::int64_t>, AppError> load_replaced_by_picks(db::Connection& c, const MountainKey& mountain) {
  QUILL_TRY(auto ids, db::query_all<std::int64_t>(c, kReplacedByPicksSql, first_int, mountain_scope_text(mountain.kind),
                                                  stored_id(mountain)));
  return std::set<std::int64_t>(ids.begin(), ids.end());
}

// Takes the face down without logging anything. A player who is not on the mountain is no error,
// since a DELETE that matches nothing succeeds.
Result<void, AppError> delete_rushmore_face(db::Connection& c, const MountainKey& mountain, std::int64_t player_id) {
  return run_statement(c, kDeleteFaceSql, mountain_scope_text(mountain.kind), stored_id(mountain), player_id);
}

// `replaced_id` is only recorded in the event here. Unlike pick_rushmore_face, this does not
// remove the replaced player's face; that takes a separate call to delete_rushmore_face.
Result<void, AppError> insert_carved_face(db::Connection& c, std::int64_t year, const MountainKey& mountain,
                                          std::int64_t player_id, std::optional<std::int64_t> replaced_id) {
  const std::string_view scope = mountain_scope_text(mountain.kind);
  if (auto r = run_statement(c, kInsertFaceSql, scope, stored_id(mountain), player_id, year); !r) return r;
  return run_statement(c, kInsertEventSql, year, scope, stored_id(mountain), player_id, replaced_id);
}

Result<std::vector<LegacyPlayerRow>, AppError> load_legacy_players(db::Connection& c, std::int64_t first,
                                                                   std::int64_t last) {
  return db::query_all<LegacyPlayerRow>(c, kLegacyPlayersSql, kLegacyPlayerForm.reader(), first, last);
}

Result<std::optional<std::pair<std::int64_t, std::int64_t>>, AppError> load_player_id_span(db::Connection& c) {
  using Span = std::optional<std::pair<std::int64_t, std::int64_t>>;
  QUILL_TRY(const IdSpan ids, db::query_row<IdSpan>(c, kPlayerIdSpanSql, kIdSpanForm.reader()));
  // An empty table gives no pair, so callers can tell it from a real span. With a single player
  // both ends are his id.
  return ids.first && ids.last ? Span(std::make_pair(*ids.first, *ids.last)) : Span();
}

Result<std::vector<SeasonFinishRow>, AppError> load_season_finishes(db::Connection& c) {
  return db::query_all<SeasonFinishRow>(c, kSeasonFinishesSql, kSeasonFinishForm.reader());
}

Result<std::vector<AwardHolderRow>, AppError> load_award_holders(db::Connection& c) {
  return db::query_all<AwardHolderRow>(c, kAwardHoldersSql, kAwardHolderForm.reader());
}

Result<std::vector<MountainFaceRow>, AppError> load_mountain_faces(db::Connection& c, const MountainKey& mountain) {
  return db::query_all<MountainFaceRow>(
      c, kMountainFacesSql, kFaceForm.reader(), mountain_scope_text(mountain.kind), stored_id(mountain));
}

// Puts a coach's choice on the mountain in up to three steps: the replaced face goes, the new one
// is inserted with the coach's id, and the event is logged with both players. Without a
// `replaced_id` the first step is skipped and the event stores null there. The number of faces on
// the mountain is not checked.
Result<void, AppError> pick_rushmore_face(db::Connection& c, std::int64_t year, const MountainKey& mountain,
                                          std::int64_t player_id, std::optional<std::int64_t> replaced_id,
                                          std::int64_t coach_id) {
  const std::string_view scope = mountain_scope_text(mountain.kind);
  if (replaced_id) {
    // The removal comes before the insert. The other way round, a `replaced_id` equal to
    // `player_id` would delete the row just written.
    if (auto r = delete_rushmore_face(c, mountain, *replaced_id); !r) return r;
  }
  if (auto r = run_statement(c, kInsertPickedFaceSql, scope, stored_id(mountain), player_id, year, coach_id); !r)
    return r;
  return run_statement(c, kInsertPickEventSql, year, scope, stored_id(mountain), player_id, replaced_id, coach_id);
}

Result<bool, AppError> clear_rushmore_pick(db::Connection& c, const MountainKey& mountain, std::int64_t player_id) {
  QUILL_TRY(run_statement(c, kClearPickSql, mountain_scope_text(mountain.kind), stored_id(mountain), player_id));
  // The count belongs to the connection's latest write, so no other write may come between the
  // update and this line. False means that the player has no face here or that his face was not a
  // pick.
  return c.changes() > 0;
}

Result<std::vector<MountainEventRow>, AppError> load_mountain_events(db::Connection& c, const MountainKey& mountain) {
  return db::query_all<MountainEventRow>(
      c, kMountainEventsSql, kMountainEventForm.reader(), mountain_scope_text(mountain.kind), stored_id(mountain));
}

Result<std::vector<CarvingRow>, AppError> load_carvings_of_year(db::Connection& c, std::int64_t year,
                                                               const MountainKey& mountain) {
  return db::query_all<CarvingRow>(
      c, kCarvingsSql, kCarvingForm.reader(), year, mountain_scope_text(mountain.kind), stored_id(mountain));
}

Result<LegendIdentityRow, AppError> load_legend_identity(db::Connection& c, std::int64_t player_id,
                                                         std::int64_t program_id) {
  return db::query_row<LegendIdentityRow>(c, kLegendIdentitySql, kLegendIdentityForm.reader(), player_id, program_id);
}

Result<std::uint32_t, AppError> count_completed_seasons(db::Connection& c) {
  // An aggregate without GROUP BY gives one row even over an empty table, so a save with no
  // seasons reads as 0.
  return db::query_row<std::uint32_t>(
      c, kCompletedSeasonsSql, [](const db::Statement& st) { return db::u32_column(st, 0); });
}

Result<UserSchoolRow, AppError> load_user_school(db::Connection& c, std::int64_t program_id) {
  return db::query_row<UserSchoolRow>(c, kUserSchoolSql, kUserSchoolForm.reader(), program_id);
}

}  // namespace quill::app
