#pragma once
// The evaluations table: one row per coach and year of the season's verdict.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct EvaluationRow {
  std::int64_t program_id = 0;
  std::string outcome;
};

// The coach's evaluation of the year (the first row), if any.
Result<std::optional<EvaluationRow>, AppError> find_evaluation(db::Connection& c, std::int64_t coach_id,
                                                               std::int64_t year);

// One evaluation of the coach joined with the season row of its program and year (an
// evaluation without one is left out), as the career screens read it.
struct EvaluatedSeasonRow {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;  // the program's present school
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::string finish;  // as stored
  std::optional<std::int64_t> net_rank;
  double expectation = 0.0;
  double score = 0.0;
  double grade = 0.0;
  std::int32_t security = 0;
  std::string outcome;
};
// Newest year first.
Result<std::vector<EvaluatedSeasonRow>, AppError> load_evaluated_season_rows(db::Connection& c, std::int64_t coach_id);


// The whole evaluation of a coach and year as the season-end view shows it.
struct EvaluationDetail {
  std::int64_t program_id = 0;
  double expectation = 0.0;
  double score = 0.0;
  std::optional<double> recruiting;
  std::optional<std::int64_t> class_rank;
  std::optional<std::int64_t> expected_class_rank;
  double grade = 0.0;
  std::int32_t security = 0;
  std::int64_t seasons = 0;
  std::string outcome;
  std::int32_t points = 0;
};
Result<std::optional<EvaluationDetail>, AppError> find_evaluation_detail(db::Connection& c, std::int64_t coach_id,
                                                                         std::int64_t year);

// The coach's grades and security scores at the program up to the year, newest first, at most four.
struct GradeAndSecurity {
  double grade = 0.0;
  std::int32_t security = 0;
};
Result<std::vector<GradeAndSecurity>, AppError> load_recent_grades(db::Connection& c, std::int64_t coach_id,
                                                                   std::int64_t program_id, std::int64_t year);

// One head-coach change of the year: every coach not kept, and the user's coach when his
// evaluated program is not his program now.
struct CarouselRow {
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t prestige = 0;
  std::string coach;  // "First Last"
  std::int64_t seasons = 0;
  std::string outcome;
  bool yours = false;
  std::int64_t coach_id = 0;
};
// Most prestigious program first, then by school.
Result<std::vector<CarouselRow>, AppError> load_carousel_rows(db::Connection& c, std::int64_t year,
                                                              std::int64_t user_coach,
                                                              std::optional<std::int64_t> user_program);

// The security score of the coach's latest evaluation at the program, whatever its year; none
// when he was never evaluated there.
Result<std::optional<std::int64_t>, AppError> find_latest_security(db::Connection& c, std::int64_t coach_id,
                                                                   std::int64_t program_id);

// One head coach's verdict of a season, in the column order of the table.
struct NewEvaluation {
  std::int64_t coach_id = 0;
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  double expectation = 0.0;
  double score = 0.0;
  std::optional<double> recruiting;  // none when the class was not judged
  std::optional<std::int64_t> class_rank;
  std::optional<std::int64_t> expected_class_rank;
  double grade = 0.0;
  std::int64_t security = 0;
  std::int64_t seasons = 0;
  std::string_view outcome;  // kept, fired or retired
  std::int64_t points = 0;
};
Result<void, AppError> insert_evaluation(db::Connection& c, const NewEvaluation& e);

// The coach's grades at the program before the year, newest first, at most three.
Result<std::vector<double>, AppError> load_earlier_grades(db::Connection& c, std::int64_t coach_id,
                                                          std::int64_t program_id, std::int64_t year);
// The coach's five latest season scores, newest first.
Result<std::vector<double>, AppError> load_latest_scores(db::Connection& c, std::int64_t coach_id);
// A firing taken back: the year's evaluations at the program become kept.
Result<void, AppError> keep_program_evaluations(db::Connection& c, std::int64_t year, std::int64_t program_id);

// A coach of the year's evaluations whose program played a game that season, with his
// program's present conference and how far his score beat the expectation.
struct CoachAwardCandidate {
  std::int64_t coach_id = 0;
  std::int64_t program_id = 0;
  std::int64_t conference_id = 0;
  double margin = 0.0;
  double score = 0.0;
};
Result<std::vector<CoachAwardCandidate>, AppError> load_coach_award_candidates(db::Connection& c, std::int64_t year);


}  // namespace quill::app
