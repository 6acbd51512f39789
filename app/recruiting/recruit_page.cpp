#include "app/recruiting/recruit_page.hpp"

#include <algorithm>

#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/suggestions.hpp"
#include "app/tables/recruit_views.hpp"
#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/recruiting/scouting.hpp"

namespace quill::app {
namespace {

constexpr std::size_t kTopPrograms = 10;

// The parts of recruit r's interest in the program at column c; they sum to his interest.
void write_interest_breakdown(json::Writer& w, const RecruitingBoard& board, std::size_t r, std::size_t c,
                              std::uint64_t place) {
  const BoardRecruit& recruit = board.recruits[r];
  const BoardProgram& program = board.programs[c];
  const auto gain = board.pitch_gains.find({recruit.id, program.id});
  w.begin_object();
  w.member("program_id", program.id);
  w.member("school", program.school);
  w.member("rank", place);
  w.key("parts");
  w.begin_object();
  w.member("prestige", prestige_term(program.prestige, recruit.stars));
  w.member("location", location_term(recruit, program));
  w.member("playing_time",
           playing_time_term(program.roster_overalls[position_index(recruit.position)], recruit.overall));
  w.member("fit", affinity_term(static_cast<std::uint64_t>(board.seed), recruit.id, program.id));
  w.member("facilities", locker_room_term(program.locker_room_level));
  w.end_object();
  w.member("pitches", gain == board.pitch_gains.end() ? 0 : gain->second);
  w.member("total", board.interest[r][c]);
  w.end_object();
}

}  // namespace

Result<Json, AppError> recruit(SaveCall& call, const RecruitArgs& args) {
  // 2. his board row
  QUILL_TRY(const auto rows, list_recruits(call.db, call.game));
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const RecruitRow& r) { return r.id == args.id; });
  if (row == rows.end()) return unexpected(AppError::refusal("not a recruit in this class"));
  // 3. his hand
  QUILL_TRY(const auto hand, load_player_hand(call.db, args.id));
  // 4. the board, and him in its class
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(call.db, call.game));
  const auto found = std::find_if(board.recruits.begin(), board.recruits.end(),
                                  [&](const BoardRecruit& b) { return b.id == args.id; });
  if (found == board.recruits.end()) return unexpected(AppError::refusal("not a recruit in this class"));
  const auto r = static_cast<std::size_t>(found - board.recruits.begin());
  const BoardRecruit& him = *found;
  const auto u = user_column(board);
  // 8. the user's pitches to him
  QUILL_TRY(const auto pitches, load_pitch_history(call.db, board.year, args.id, board.user_program_id));

  json::Writer w;
  w.begin_object();
  w.key("recruit");
  write_recruit_row(w, *row);
  w.member("hand", hand);
  // 7. the report's ranges, only for a scouted recruit
  w.key("ratings");
  if (row->scouted) {
    const ScoutingReport report =
        scouting_estimate(static_cast<std::uint64_t>(board.seed), him.id, him.overall, him.ratings);
    w.begin_array();
    for (const RatingRange& range : report.ratings) {
      w.begin_object();
      w.member("lo", range.low);
      w.member("hi", range.high);
      w.end_object();
    }
    w.end_array();
  } else {
    w.null();
  }
  // 5. the ten programs he likes best
  const std::vector<std::int64_t> ranked = rank_programs_for_recruit(board, r);
  const std::size_t shown = std::min(kTopPrograms, ranked.size());
  bool user_in_top = false;
  w.key("top");
  w.begin_array();
  for (std::size_t k = 0; k < shown; ++k) {
    const auto c = static_cast<std::size_t>(
        std::find_if(board.programs.begin(), board.programs.end(),
                     [&](const BoardProgram& p) { return p.id == ranked[k]; }) -
        board.programs.begin());
    if (u && c == *u) user_in_top = true;
    write_interest_breakdown(w, board, r, c, k + 1);
  }
  w.end_array();
  // 6. the user's own standing when it is further down
  w.key("mine");
  if (u && !user_in_top) write_interest_breakdown(w, board, r, *u, interest_place(board, r, *u));
  else w.null();
  w.key("pitches");
  w.begin_array();
  for (const PitchHistoryRow& p : pitches) {
    w.begin_object();
    w.member("week", p.week);
    w.member("coach", p.coach);
    w.member("gain", p.gain);
    w.member("busted", p.busted);
    w.end_object();
  }
  w.end_array();
  // 9. how much of a pitch's gain reaches him
  if (u) w.member("reach", pitch_quality(him.stars, board.programs[*u].prestige));
  else w.member_null("reach");
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
