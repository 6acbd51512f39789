#pragma once
// The mountains of legends: rushmore_faces (who stands on which mountain, and who picked him)
// and rushmore_events (every face that went up), with the reads the legacy scoring joins.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/legacy.hpp"

namespace quill::app {

// The stored scope text of a mountain: "national" (id 0), "conference" or "program".
std::string_view mountain_scope_text(MountainKind kind);
std::optional<MountainKind> parse_mountain_scope(std::string_view text);

// One face of a mountain as stored: who, the season it went up and who picked it. The carving
// reads every mountain's faces, the legends views one mountain's (as MountainFaceRow).
struct RushmoreFace {
  std::int64_t player_id = 0;
  std::int64_t year = 0;
  std::optional<std::int64_t> picked_by;  // none: carved
  friend bool operator==(const RushmoreFace&, const RushmoreFace&) = default;
};
using MountainFaceRow = RushmoreFace;
using MountainFaces = std::map<MountainKey, std::vector<RushmoreFace>>;

// Every mountain's faces, oldest first, equal years by player id; rows of an unknown scope
// are skipped; a mountain without faces has no entry.
Result<MountainFaces, AppError> load_rushmore_faces(db::Connection& c);
// The players a coach's pick pushed off this mountain who are still off it.
Result<std::set<std::int64_t>, AppError> load_replaced_by_picks(db::Connection& c, const MountainKey& mountain);

Result<void, AppError> delete_rushmore_face(db::Connection& c, const MountainKey& mountain, std::int64_t player_id);
// A carved face (no picking coach) and its event.
Result<void, AppError> insert_carved_face(db::Connection& c, std::int64_t year, const MountainKey& mountain,
                                          std::int64_t player_id, std::optional<std::int64_t> replaced_id);

// The reads of the legacy scoring.
struct LegacyPlayerRow {
  std::int64_t id = 0;
  std::string position;
  bool departed = false;  // else rostered
  std::int64_t hs_class = 0;
};
// Rostered and departed players with ids in [first, last], in id order.
Result<std::vector<LegacyPlayerRow>, AppError> load_legacy_players(db::Connection& c, std::int64_t first,
                                                                   std::int64_t last);
// The lowest and highest player ids, none without a player.
Result<std::optional<std::pair<std::int64_t, std::int64_t>>, AppError> load_player_id_span(db::Connection& c);

struct SeasonFinishRow {
  std::int64_t program_id = 0;
  std::int64_t year = 0;
  std::string finish;
  bool conference_champion = false;
  std::int64_t conference_id = 0;  // the season's, else the program's present one
};
Result<std::vector<SeasonFinishRow>, AppError> load_season_finishes(db::Connection& c);

struct AwardHolderRow {
  std::int64_t player_id = 0;
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string kind;
  bool national = false;
  std::int64_t team = 1;
};
// Every award row, in table order.
Result<std::vector<AwardHolderRow>, AppError> load_award_holders(db::Connection& c);

// The reads and writes of the legends views and of the user's picks.

// The mountain's faces, in no promised order.
Result<std::vector<MountainFaceRow>, AppError> load_mountain_faces(db::Connection& c, const MountainKey& mountain);

// A coach's pick: the named face goes down (when given), the player goes up with the coach on
// his face and on its event.
Result<void, AppError> pick_rushmore_face(db::Connection& c, std::int64_t year, const MountainKey& mountain,
                                          std::int64_t player_id, std::optional<std::int64_t> replaced_id,
                                          std::int64_t coach_id);
// Clears the picking coach of the player's face; false when he stands there unpicked or not at all.
Result<bool, AppError> clear_rushmore_pick(db::Connection& c, const MountainKey& mountain, std::int64_t player_id);

// One change of a mountain as its log shows it.
struct MountainEventRow {
  std::int64_t year = 0;
  std::int64_t player_id = 0;
  std::string name;
  std::optional<std::int64_t> replaced_id;
  std::optional<std::string> replaced;   // the replaced player's name
  std::optional<std::string> picked_by;  // the picking coach's name; none for a carving or a coach gone
  std::string school;                    // of his latest player season; "" with none
};
// Newest first (year, then the order written); events of a player row gone are left out.
Result<std::vector<MountainEventRow>, AppError> load_mountain_events(db::Connection& c, const MountainKey& mountain);

// One face the season close carved.
struct CarvingRow {
  std::int64_t player_id = 0;
  std::optional<std::int64_t> replaced_id;
  std::optional<std::string> replaced;  // the replaced player's name
};
// The mountain's automatic carvings of the year, in the order written; picks are not carvings.
Result<std::vector<CarvingRow>, AppError> load_carvings_of_year(db::Connection& c, std::int64_t year,
                                                               const MountainKey& mountain);

// What a legend's card shows of the player and of his last program.
struct LegendIdentityRow {
  std::string name;      // "First Last"
  std::string position;  // as stored
  std::string hometown;  // "Town, ST"
  std::string school;
  std::optional<std::string> primary_color;
  std::optional<std::string> secondary_color;
};
// No such player or program, or a NULL name, position, hometown or school, is a database error.
Result<LegendIdentityRow, AppError> load_legend_identity(db::Connection& c, std::int64_t player_id,
                                                         std::int64_t program_id);

// The number of distinct years of the program-season table (seasons completed).
Result<std::uint32_t, AppError> count_completed_seasons(db::Connection& c);

// The user's school with its present conference; no row is the no-row database error.
struct UserSchoolRow {
  std::int64_t conference_id = 0;
  std::string conference;  // the conference's name
  std::string school;
};
Result<UserSchoolRow, AppError> load_user_school(db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
