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

struct RushmoreFace {
  std::int64_t player_id = 0;
  std::optional<std::int64_t> picked_by;  // none: carved
  friend bool operator==(const RushmoreFace&, const RushmoreFace&) = default;
};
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
  std::string status;
  std::int64_t hs_class = 0;
};
// Rostered and departed players.
Result<std::vector<LegacyPlayerRow>, AppError> load_legacy_players(db::Connection& c);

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

}  // namespace quill::app
