#include "app/recruiting/board.hpp"

#include <algorithm>
#include <functional>
#include <tuple>
#include <unordered_map>

#include <fmt/format.h>

#include "app/batch_pool.hpp"
#include "app/db/kept_reads.hpp"
#include "app/tables/game.hpp"
#include "app/tables/recruiting.hpp"
#include "engine/recruiting/interest.hpp"

namespace quill::app {
namespace {

// The schema's foreign keys keep rostered players and coaches on programs of the board; a row
// that still names another program is a damaged save rather than a silent skip.
Result<std::size_t, AppError> board_index(const std::unordered_map<std::int64_t, std::size_t>& index,
                                          std::int64_t program_id) {
  const auto it = index.find(program_id);
  if (it == index.end()) return unexpected(AppError::damaged(fmt::format("no program {}", program_id)));
  return it->second;
}

Result<RecruitingBoard, AppError> read_recruiting_board(db::Connection& c, const GameRow& game) {
  // 1. the calendar and the user's program, from the row
  RecruitingBoard board;
  board.user_program_id = game.user_program_id;
  board.seed = game.seed;
  board.year = game.year;
  board.phase = game.phase;
  board.signing_wave = game.signing_wave;

  // 2. programs, and their places on the board
  QUILL_TRY(board.programs, load_board_programs(c));
  std::unordered_map<std::int64_t, std::size_t> index;
  index.reserve(board.programs.size());
  for (std::size_t i = 0; i < board.programs.size(); ++i) index.emplace(board.programs[i].id, i);

  // 3. locker rooms; facilities of programs not on the board are ignored
  QUILL_TRY(const auto facilities, load_facility_levels(c, board.year));
  for (const auto& [program_id, entries] : facilities) {
    if (const auto it = index.find(program_id); it != index.end()) {
      board.programs[it->second].locker_room_level = locker_room_level(entries);
    }
  }

  // 4. rostered players before this year's class, each position's list highest first
  QUILL_TRY(const auto rostered, load_rostered_overalls(c, board.year));
  for (const RosteredOverall& r : rostered) {
    QUILL_TRY(const std::size_t i, board_index(index, r.program_id));
    board.programs[i].roster_overalls[position_index(r.position)].push_back(r.overall);
  }
  for (BoardProgram& p : board.programs) {
    for (auto& list : p.roster_overalls) std::sort(list.begin(), list.end(), std::greater<>());
  }

  // 5. staff, the head coach first
  QUILL_TRY(const auto staff, load_board_staff(c));
  for (const StaffRow& s : staff) {
    QUILL_TRY(const std::size_t i, board_index(index, s.program_id));
    board.programs[i].staff.push_back(s.coach);
  }

  // 6. the class
  QUILL_TRY(board.recruits, load_board_players(c, board.year));

  // 7. this year's pitch gains
  QUILL_TRY(board.pitch_gains, load_pitch_gains(c, board.year));

  // 8. interest
  board.interest = compute_interest(board.recruits, board.programs, static_cast<std::uint64_t>(board.seed),
                                    board.pitch_gains, batch_runner());
  return board;
}

}  // namespace

// Every recruiting screen starts from the whole board, its interest table of each recruit in
// each program the main cost: kept, for the calendar and the program of the row, while the
// file stands as it was read.
Result<RecruitingBoard, AppError> load_recruiting_board(db::Connection& c, const GameRow& game) {
  using Key = std::tuple<std::optional<std::int64_t>, std::int64_t, std::int64_t, int, std::int64_t>;
  static db::KeptReads<Key, RecruitingBoard> kept;
  const Key key{game.user_program_id, game.seed, game.year, static_cast<int>(game.phase), game.signing_wave};
  return kept.get(c, key, [&] { return read_recruiting_board(c, game); });
}

std::uint8_t locker_room_level(const std::vector<FacilityEntry>& facilities) {
  const auto it = std::find_if(facilities.begin(), facilities.end(),
                               [](const FacilityEntry& f) { return f.kind == FacilityKind::LockerRoom; });
  if (it == facilities.end()) return 0;
  const std::int64_t penalty = it->age >= 25 ? 2 : (it->age >= 15 ? 1 : 0);
  return penalty > it->level ? 0 : static_cast<std::uint8_t>(it->level - penalty);
}

std::uint32_t open_roster_places(const BoardProgram& program) {
  std::int64_t held = 0;
  for (const auto& list : program.roster_overalls) held += static_cast<std::int64_t>(list.size());
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(program.roster_limit - held, 0, UINT32_MAX));
}

}  // namespace quill::app
