#pragma once
// The pro draft and the departures: the rostered players who may be drafted, the draft_picks
// rows of a year, and the players who leave when the recruiting phase opens.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

// A rostered player of an earlier class than `year`, ratings in whole points, texts as stored.
struct DraftCandidateRow {
  std::int64_t id = 0;
  std::int64_t program_id = 0;
  std::string position;
  std::int64_t hs_class = 0;
  std::int32_t height = 0;
  std::string potential;
  std::array<std::int32_t, kRatingCount> points{};
};
Result<std::vector<DraftCandidateRow>, AppError> load_draft_candidate_rows(db::Connection& c, std::int64_t year);

// The year's draft rows, written in board order; a row of the same year and player is replaced.
struct DraftPickRow {
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::optional<std::int64_t> pick;  // none for an early entrant nobody took
  std::int64_t seasons = 0;
  bool early = false;
};
Result<void, AppError> store_draft_picks(db::Connection& c, std::int64_t year, const std::vector<DraftPickRow>& rows);

// Every rostered player who has played his fourth season by `year` leaves, drafted or not.
Result<void, AppError> depart_graduates(db::Connection& c, std::int64_t year);
// Every early entrant of the year's draft leaves, taken or not.
Result<void, AppError> depart_early_entrants(db::Connection& c, std::int64_t year);

}  // namespace quill::app
