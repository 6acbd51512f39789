/*
 * Builds the JSON for one recruit's page from a freshly loaded recruiting board. His id becomes a
 * row index and the user's program a column index, and these two select what is read from the
 * board. The loads that can fail run before the writer opens its object, so an error leaves no
 * half-built answer. Programs in the top list and the user's own standing go through the same
 * breakdown writer, so both have the same shape.
 */
#include "app/recruiting/recruit_page.hpp"

#include <algorithm>

#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/suggestions.hpp"
#include "app/tables/recruit_views.hpp"
#include "common/json/out.hpp"
#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/recruiting/scouting.hpp"

namespace quill::app {
namespace {

// An upper limit: with 6 programs on the board the list holds 6, with 100 it holds 10.
constexpr std::size_t kTopPrograms = 10;

// The parts of a recruit's interest in one program; they sum to his interest.
struct InterestParts {
  // These fields share one type and are filled by position, so reordering them without the
  // initialiser in write_interest_breakdown would still compile and put values under the wrong
  // keys.
  std::int32_t prestige = 0;
  std::int32_t location = 0;
  std::int32_t playing_time = 0;
  std::int32_t fit = 0;
  std::int32_t facilities = 0;
};

struct InterestBreakdown {
  std::int64_t program_id = 0;
  // Not a copy: the text belongs to the board, so a breakdown has to be written while the board is
  // alive.
  std::string_view school;
  std::uint64_t rank = 0;
  InterestParts parts;
  std::int32_t pitches = 0;
  // Read straight from board.interest, not added up here from the parts and the pitches.
  std::int32_t total = 0;
};

constexpr json::Outs kInterestPartsOut{
    json::out("prestige", &InterestParts::prestige), json::out("location", &InterestParts::location),
    json::out("playing_time", &InterestParts::playing_time), json::out("fit", &InterestParts::fit),
    json::out("facilities", &InterestParts::facilities)};

// Lets the breakdown's table write its parts member as a nested object.
void write_json(json::Writer& w, const InterestParts& parts) { kInterestPartsOut.write(w, parts); }

constexpr json::Outs kInterestBreakdownOut{
    json::out("program_id", &InterestBreakdown::program_id), json::out("school", &InterestBreakdown::school),
    json::out("rank", &InterestBreakdown::rank), json::out("parts", &InterestBreakdown::parts),
    json::out("pitches", &InterestBreakdown::pitches), json::out("total", &InterestBreakdown::total)};

constexpr json::Outs kRatingRangeOut{json::out("lo", &RatingRange::low), json::out("hi", &RatingRange::high)};

constexpr json::Outs kPitchHistoryOut{json::out("week", &PitchHistoryRow::week),
                                      json::out("coach", &PitchHistoryRow::coach),
                                      json::out("gain", &PitchHistoryRow::gain),
                                      json::out("busted", &PitchHistoryRow::busted)};

// Recruit r's interest in the program at column c, shown at `place` in his list.
void write_interest_breakdown(json::Writer& w, const RecruitingBoard& board, std::size_t r, std::size_t c,
                              std::uint64_t place) {
  const BoardRecruit& recruit = board.recruits[r];
  const BoardProgram& program = board.programs[c];
  // Gains are keyed by recruit and program together; a pair with no entry counts as 0 pitches.
  const auto gain = board.pitch_gains.find({recruit.id, program.id});
  // The terms are worked out again for this one pair, from the same board that holds the total.
  // Playing time is judged on the program's overalls at the recruit's own position.
  const InterestBreakdown breakdown{
      program.id,
      program.school,
      place,
      InterestParts{prestige_term(program.prestige, recruit.stars), location_term(recruit, program),
                    playing_time_term(program.roster_overalls[position_index(recruit.position)], recruit.overall),
                    affinity_term(static_cast<std::uint64_t>(board.seed), recruit.id, program.id),
                    locker_room_term(program.locker_room_level)},
      gain == board.pitch_gains.end() ? 0 : gain->second,
      board.interest[r][c]};
  kInterestBreakdownOut.write(w, breakdown);
}

}  // namespace

Result<Json, AppError> recruit(SaveCall& call, const RecruitArgs& args) {
  // 2. and 4. the board, him in its class, and his board row; without a user program the
  // board lists no one
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(call.db, call.game));
  const auto u = user_column(board);
  const auto found = std::find_if(board.recruits.begin(), board.recruits.end(),
                                  [&](const BoardRecruit& b) { return b.id == args.id; });
  // Past this line u holds a value and found points at a real recruit, which the dereferences
  // below rely on. A missing user program and an unknown id get the same refusal.
  if (!u || found == board.recruits.end()) return unexpected(AppError::refusal("not a recruit in this class"));
  // His place in recruits is also his row in board.interest.
  const auto r = static_cast<std::size_t>(found - board.recruits.begin());
  const BoardRecruit& him = *found;
  QUILL_TRY(const RecruitRow row, recruit_row(call.db, board, r, *u, call.game.recruiting_week));
  // 3. his hand
  QUILL_TRY(const auto hand, load_player_hand(call.db, args.id));
  // 8. the user's pitches to him
  QUILL_TRY(const auto pitches, load_pitch_history(call.db, board.year, args.id, board.user_program_id));

  json::Writer w;
  w.begin_object();
  w.key("recruit");
  write_recruit_row(w, row);
  w.member("hand", hand);
  // 7. the report's ranges, only for a scouted recruit
  w.key("ratings");
  // The exact ratings only feed the estimate; what is written here is a low and a high for each.
  // An unscouted recruit gets null, which a reader can tell from an empty list.
  if (row.scouted) {
    const ScoutingReport report =
        scouting_estimate(static_cast<std::uint64_t>(board.seed), him.id, him.overall, him.ratings);
    w.begin_array();
    for (const RatingRange& range : report.ratings) kRatingRangeOut.write(w, range);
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
    // The ranking gives ids while the board is indexed by column, so each id is searched back to
    // its column. The ids come from this same board, so the search ends on a match.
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
  // If the user's program is 10th, the loop meets it at k = 9 and this is null. If it is 11th, the
  // loop stops before it and its breakdown is written here with its real place.
  if (u && !user_in_top) write_interest_breakdown(w, board, r, *u, interest_place(board, r, *u));
  else w.null();
  w.key("pitches");
  w.begin_array();
  for (const PitchHistoryRow& p : pitches) kPitchHistoryOut.write(w, p);
  w.end_array();
  // 9. how much of a pitch's gain reaches him
  if (u) w.member("reach", pitch_quality(him.stars, board.programs[*u].prestige));
  else w.member_null("reach");
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
