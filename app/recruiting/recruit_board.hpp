#pragma once
// The recruit board: one row per recruit of the current class as the user's program sees him,
// built afresh from the board and the user's scouting, pitches and stars on every call. The
// recruit page takes its row from here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/args.hpp"
#include "app/recruiting/board.hpp"
#include "app/save_call.hpp"
#include "app/shared/json_forms.hpp"
#include "app/tables/recruit_views.hpp"
#include "engine/recruiting/class_ranks.hpp"

namespace quill::app {

struct OverallRange {
  std::int32_t lo = 0;
  std::int32_t hi = 0;
  friend bool operator==(const OverallRange&, const OverallRange&) = default;
};

struct RecruitRow {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  Position position = Position::PG;
  std::int32_t height = 0;
  std::string hometown;
  std::string home_state;
  std::uint8_t stars = 0;
  std::optional<OverallRange> ovr;       // scouted: 4 wide; inside the coverage: 10 wide
  std::optional<std::string> potential;  // only when scouted
  bool scouted = false;
  std::int32_t interest = 0;
  std::uint64_t rank = 0;
  bool pitched_this_week = false;
  std::uint32_t pitches = 0;
  std::int32_t gained = 0;
  std::uint32_t busts = 0;
  PitchWeeks weeks{};
  bool target = false;
  std::optional<std::string> signed_with;
  bool leading = false;
  std::optional<LineStanding> line;  // during signing only
  std::uint64_t national_rank = 0;
  std::uint64_t position_rank = 0;
  std::int32_t miles = 0;
  std::uint64_t depth = 0;
  double need = 0.0;
  std::optional<std::string> rival;
  std::optional<ProgramColors> rival_colors;
  std::int32_t margin = 0;
  std::int32_t gap = 0;
};

// The class ranked as the board, the automatic week and the class rankings show it.
ClassRanks board_class_ranks(const RecruitingBoard& board);

// How many recruits the staff sees without a report: recruiting budget / 10000 + scouting / 2.
Result<std::uint32_t, AppError> scouting_coverage(db::Connection& c, std::int64_t program_id);

// The board's index of the user's program; none without one or when it is not on the board.
std::optional<std::size_t> user_column(const RecruitingBoard& board);

// What a recruit's row shows of recruit r's list (u is the user's column), from one pass over
// the list and a second over the programs next to his interest alone: his place as
// interest_place gives it; his rival, the program just ahead of him by jittered interest (the
// first column of an equal key), or when he leads, the best one behind (the last column of an
// equal key); and the best interest of the other programs. No rival and no best other when he
// is alone on the board.
struct ListPlace {
  std::uint64_t rank = 0;
  std::optional<std::size_t> rival;
  std::optional<std::int32_t> best_other;
};
ListPlace list_place(const RecruitingBoard& board, std::size_t r, std::size_t u);

// Every recruit of the class in id order; empty without a user program.
Result<std::vector<RecruitRow>, AppError> list_recruits(db::Connection& c, const GameRow& game);
// The row list_recruits gives for the board's recruit r, u being the user's column and `week`
// the recruiting week: one recruit's page needs no other row.
Result<RecruitRow, AppError> recruit_row(db::Connection& c, const RecruitingBoard& board, std::size_t r, std::size_t u,
                                         std::int32_t week);

// {"lo", "hi"}
void write_json(json::Writer& w, const OverallRange& range);
void write_recruit_row(json::Writer& w, const RecruitRow& row);

Result<Json, AppError> recruits(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
