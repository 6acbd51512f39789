#pragma once
// The user's roster outside the games: releasing a player in roster turnover, relisting one at
// another position in the preseason (his opening listing remembered so that a move can be
// undone), and the position board with each player's fitted overall at all five positions.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

struct PositionBoardEntry {
  std::int64_t id = 0;
  std::string name;
  std::string class_label;
  std::string potential;
  std::int32_t height = 0;
  Position listed = Position::PG;
  Position original = Position::PG;  // his listing when this preseason began
  std::array<std::int32_t, kPositionCount> ovr_at{};
  bool trained = false;  // any training pick this year
  friend bool operator==(const PositionBoardEntry&, const PositionBoardEntry&) = default;
};

// round(overall at the position - height_penalty), halves away from zero, saturated to 32 bits.
std::int32_t fitted_overall(Position position, std::span<const std::int32_t> ratings, std::int32_t height);

// The program's rostered players but this year's signees, in roster order.
Result<std::vector<PositionBoardEntry>, AppError> build_position_board(db::Connection& c, std::int64_t program_id,
                                                                       std::int64_t year);
void write_position_board_json(json::Writer& w, const std::vector<PositionBoardEntry>& board);

struct RelistArgs {
  std::int64_t player_id = 0;
  std::string position;
  static ArgResult<RelistArgs> read(const Args& a);
};

Result<Json, AppError> release_player(SaveCall& call, const PlayerIdArgs& args);
Result<Json, AppError> relist_player(SaveCall& call, const RelistArgs& args);
Result<Json, AppError> position_board(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
