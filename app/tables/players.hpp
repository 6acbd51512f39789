#pragma once
// The players table: the one writer of new player rows and the class ranks stored with a
// year's recruits. The rating columns' reader is with the roster reads (app/tables/rosters.hpp).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/world/people.hpp"

namespace quill::app {

// The one writer of a new players row from a generated person, prepared once for a whole
// roster or class and bound again per player.
class PlayerInserter {
 public:
  static Result<PlayerInserter, AppError> prepare(db::Connection& c);
  // The new row's id. status is one of the player statuses ("rostered", "recruit", ...).
  Result<std::int64_t, AppError> insert(std::optional<std::int64_t> program_id, std::string_view status,
                                        const GeneratedPlayer& p);

 private:
  PlayerInserter(db::Connection& c, db::Statement st) : c_(&c), st_(std::move(st)) {}
  db::Connection* c_;
  db::Statement st_;
};

// One new players row outside a bulk write: the same writer, prepared for this one row.
Result<std::int64_t, AppError> insert_player_row(db::Connection& c, std::optional<std::int64_t> program_id,
                                                 std::string_view status, const GeneratedPlayer& p);

// Whether a recruit of the class has stars but no national rank.
Result<bool, AppError> class_lacks_ranks(db::Connection& c, std::int64_t year);
// Ranks the class of `year` as the recruiting board loads it (load_board_players), stores the
// ranks and copies each recruit's position into recruit_position. Opens no
// transaction of its own: it runs inside the caller's.
Result<void, AppError> refresh_recruit_ranks(db::Connection& c, std::uint64_t seed, std::int64_t year);

// A player's name as the game-day view shows it.
struct PlayerName {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
};
// Every player of the two programs, whatever his status.
Result<std::vector<PlayerName>, AppError> load_player_names(db::Connection& c, std::int64_t program_a,
                                                            std::int64_t program_b);

// The program's rostered players of a class before `year`: those on scholarship in its books.
Result<std::int64_t, AppError> count_scholarship_players(db::Connection& c, std::int64_t program_id,
                                                         std::int64_t year);

}  // namespace quill::app
