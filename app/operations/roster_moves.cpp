/*
 * Releases a player or relists him at another position, and answers with a board that rates the
 * rostered players at each position. Requests pass their checks in a fixed order, so the first one
 * that fails picks the refusal, and writes come after the checks. A relist records the year's
 * opening listing through move_listing, and build_position_board reads those rows back as the
 * original position. The relist and the plain board request both end in board_answer, which reads
 * the database again, so a relist's answer shows its own writes.
 */
#include "app/operations/roster_moves.hpp"

#include <limits>
#include <vector>

#include <fmt/core.h>

#include "app/db/sqlite.hpp"
#include "app/shared/id_args.hpp"
#include "app/tables/position_changes.hpp"
#include "app/tables/program_cards.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/training.hpp"
#include "common/float_order.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kNotOnRoster = "that player isn't on your roster";

// The array of overalls is copied into a vector for output, so its elements keep the order of
// position_index and readers must match them by place.
constexpr json::Outs kBoardEntryOut{
    json::out("id", &PositionBoardEntry::id),
    json::out("name", &PositionBoardEntry::name),
    json::out("class", &PositionBoardEntry::class_label),
    json::out("potential", &PositionBoardEntry::potential),
    json::out("height", &PositionBoardEntry::height),
    json::out("listed", &PositionBoardEntry::listed),
    json::out("original", &PositionBoardEntry::original),
    json::out("ovr_at",
              [](const PositionBoardEntry& e) { return std::vector<std::int32_t>(e.ovr_at.begin(), e.ovr_at.end()); }),
    json::out("trained", &PositionBoardEntry::trained)};

Result<Json, AppError> board_answer(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  QUILL_TRY(const auto board, build_position_board(c, program_id, year));
  json::Writer w;
  write_position_board_json(w, board);
  return json_from(w);
}

// The relist's writes, whole or not at all (inside the caller's transaction when there is one).
Result<void, AppError> move_listing(db::Connection& c, std::int64_t player_id, std::int64_t year, Position from,
                                    Position to) {
  // The stored row holds the opening listing, not the previous one. Moving PG to SG inserts PG,
  // going on to SF matches neither branch and leaves PG, and returning to PG deletes the row.
  QUILL_TRY(const auto change, load_position_change(c, player_id, year));
  QUILL_TRY(auto sp, db::Savepoint::begin(c, "relist_player"));
  // The two positions must differ here: with no row yet, an equal pair would record a change that
  // never happened. relist_player checks this before calling.
  if (!change) {
    if (auto r = insert_position_change(c, player_id, year, position_name(from)); !r) return r;
  } else if (*change == position_name(to)) {
    // back at his opening listing: nothing left to remember
    if (auto r = delete_position_change(c, player_id, year); !r) return r;
  }
  // An error here or above returns before the commit, so the remembered row and the new position
  // are kept together or not at all.
  if (auto r = store_player_position(c, player_id, to); !r) return r;
  return sp.commit();
}

}  // namespace

std::int32_t fitted_overall(Position position, std::span<const std::int32_t> ratings, std::int32_t height) {
  // The penalty comes off before rounding, so the fraction counts once: an overall of 70 less a
  // penalty of 2.5 is 67.5 and gives 68.
  const double v = static_cast<double>(overall_rating(position, ratings)) - height_penalty(position, height);
  const std::int64_t r = round_half_away(v);
  // The clamp works on 64 bits, ahead of the narrowing cast, so an extreme result stops at the
  // limit instead of wrapping.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

Result<std::vector<PositionBoardEntry>, AppError> build_position_board(db::Connection& c, std::int64_t program_id,
                                                                       std::int64_t year) {
  // 1. the roster in board order
  QUILL_TRY(const auto roster, load_players_with_ratings(c, program_id, year));
  // 2.-3. the opening listings and the trained players of the year
  QUILL_TRY(const auto changes, load_position_changes(c, year));
  // Both lookups cover the whole year rather than this program, so they are matched to the roster
  // by player id below.
  QUILL_TRY(const auto trained, load_trained_players(c, year));
  // 4. an entry per player but this year's signees
  std::vector<PositionBoardEntry> out;
  for (const RosterPlayer& p : roster.players) {
    if (p.class_label == "IN") continue;
    PositionBoardEntry e;
    e.id = p.id;
    e.name = fmt::format("{} {}", p.first_name, p.last_name);
    e.class_label = p.class_label;
    e.potential = p.potential;
    e.height = p.height;
    e.listed = p.position;
    // A player with no remembered change has opened the preseason where he is listed now, so this
    // default stands unless a row replaces it.
    e.original = p.position;
    if (const auto it = changes.find(p.id); it != changes.end()) {
      auto from = parse_position(it->second);
      // One unreadable stored position fails the whole board as damaged data; the entry is not
      // skipped.
      if (!from) return unexpected(AppError::damaged(from.error()));
      e.original = *from;
    }
    for (Position at : kPositions) e.ovr_at[position_index(at)] = fitted_overall(at, p.ratings, p.height);
    e.trained = std::find(trained.begin(), trained.end(), p.id) != trained.end();
    out.push_back(std::move(e));
  }
  return out;
}

void write_position_board_json(json::Writer& w, const std::vector<PositionBoardEntry>& board) {
  w.begin_array();
  for (const PositionBoardEntry& e : board) kBoardEntryOut.write(w, e);
  w.end_array();
}

// The position stays text here, which leaves relist_player to turn an unknown name into its own
// refusal.
ArgResult<RelistArgs> RelistArgs::read(const Args& a) {
  return read_args<RelistArgs>(a, arg("playerId", &RelistArgs::player_id), arg("position", &RelistArgs::position));
}

Result<Json, AppError> release_player(SaveCall& call, const PlayerIdArgs& args) {
  // 1. roster turnover only
  if (call.game.phase != Phase::RosterAttrition) {
    return unexpected(AppError::refusal("players can only be released during roster turnover"));
  }
  // 2.-3. one of the user's rostered players (none at all without a program)
  QUILL_TRY(const auto released, release_rostered_player(call.db, args.player_id, call.game.user_program_id));
  if (!released) return unexpected(AppError::refusal(kNotOnRoster));
  return json_null();
}

Result<Json, AppError> relist_player(SaveCall& call, const RelistArgs& args) {
  const GameRow& game = call.game;
  // 2. the position asked for, before anything else
  auto to = parse_position(args.position);
  // Text from the request that doesn't parse is a refusal, while the same failure on the stored
  // listing below is reported as damaged data.
  if (!to) return unexpected(AppError::refusal("no such position"));
  // 3.-4. the preseason, a program
  if (game.phase != Phase::Preseason) return unexpected(AppError::refusal("positions change in the preseason"));
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t program = *game.user_program_id;
  // 5.-6. one of the user's players, already arrived
  QUILL_TRY(const auto listing, load_roster_listing(call.db, args.player_id, program));
  if (!listing) return unexpected(AppError::refusal(kNotOnRoster));
  if (listing->hs_class == game.year) return unexpected(AppError::refusal("signees arrive next season"));
  // 7. his stored listing
  auto from = parse_position(listing->position);
  if (!from) return unexpected(AppError::damaged(from.error()));
  // 8. not once trained at it, even when nothing would change
  QUILL_TRY(const auto trained, player_trained_this_year(call.db, args.player_id, game.year));
  // This stands before the comparison of positions, so a trained player is refused even when asked
  // for the position he already has.
  if (trained) return unexpected(AppError::refusal("he's already been trained at his position this preseason"));
  // 9.-10. the move
  if (*to != *from) {
    QUILL_TRY(move_listing(call.db, args.player_id, game.year, *from, *to));
  }
  // 11. the board as it now is
  return board_answer(call.db, program, game.year);
}

Result<Json, AppError> position_board(SaveCall& call, const NoArgs&) {
  return board_answer(call.db, call.program_id(), call.game.year);
}

}  // namespace quill::app
