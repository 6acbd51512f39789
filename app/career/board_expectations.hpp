#pragma once
// What the board expects of the user's coach this season: the goal on the rank-score scale the
// season-end evaluation grades him on, how the program is tracking by its NET rank, his job
// security and how long he is still protected from firing. Also the JSON form of the goal,
// written the same by every screen (pace, security level and verdict are written by name).
#include <cstdint>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/programs.hpp"  // count_programs, the league size every judgement is made against
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/league/evaluation.hpp"

namespace quill::app {

// The members in the order of their JSON keys.
struct Mandate {
  MandateGoal goal;
  double expectation = 0.0;
  std::optional<std::uint32_t> net;  // the program's NET place among the programs that have played
  std::optional<Pace> pace;          // none while net is none
  std::int32_t security = 50;        // the latest evaluation's score at the program; 50 before any
  Security status = Security::Stable;
  std::int64_t seasons = 1;  // 1 = his first season at the program
  std::int64_t grace = 2;    // seasons of protection from firing left, this one included
  bool firing = true;        // whether the rules let the board fire the user
  friend bool operator==(const Mandate&, const Mandate&) = default;
};

// The mandate of the user's coach; none outside preseason .. postseason, without a user program
// or without a head coach at it.
Result<std::optional<Mandate>, AppError> load_mandate(db::Connection& c, const GameRow& game);

// The coach's recent form: his five latest evaluation scores weighted 5, 4, 3, 2, 1, newest
// first; 0 before his first evaluation.
Result<double, AppError> weighted_evaluation_score(db::Connection& c, std::int64_t coach_id);

// The mandate object, or null.
void write_mandate_json(json::Writer& w, const std::optional<Mandate>& mandate);

}  // namespace quill::app

namespace quill {

// The goal as {"kind", "net"}; beside the engine's record, where the member lists find it.
void write_json(json::Writer& w, const MandateGoal& goal);

}  // namespace quill
