#pragma once
// The season frozen into history when the postseason is over: one seasons row per program with
// the prestige it moves, the players' season sums with the year's leaders, and, when the next
// season opens, the old box lines pruned to the user's own games.
#include <cstdint>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// How far a program went in one bracket: its stage text, whether it won the bracket, the
// bracket's team count and its wins there.
Finish bracket_finish(std::string_view stage, bool champion, std::int64_t teams, std::int64_t wins);
// Prestige moved 15 % of the way to the season's score, rounded, within 0..99.
std::int64_t moved_prestige(std::int64_t prestige, double score);

// A second close of the same year fails on the seasons key.
Result<void, AppError> close_season(db::Connection& c, std::int64_t year);
Result<void, AppError> aggregate_player_seasons(db::Connection& c, std::int64_t year);
// Where the user's coach was judged on the finished season: the program of his evaluation of
// that year, else the user program; none without a user program.
Result<std::optional<std::int64_t>, AppError> user_evaluation_program(db::Connection& c,
                                                                      std::optional<std::int64_t> user_program,
                                                                      std::int64_t year);
Result<void, AppError> prune_box_lines(db::Connection& c, std::int64_t year, std::optional<std::int64_t> keep);

}  // namespace quill::app
