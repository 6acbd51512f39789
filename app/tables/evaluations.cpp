#include "app/tables/evaluations.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

Result<std::optional<EvaluationRow>, AppError> find_evaluation(db::Connection& c, std::int64_t coach_id,
                                                               std::int64_t year) {
  return lift(db::query_first<EvaluationRow>(
      c, "SELECT program_id, outcome FROM evaluations WHERE coach_id = ?1 AND year = ?2",
      [](const db::Statement& st) {
        db::Row row(st);
        EvaluationRow e{row.i64(), row.text()};
        return row.done(std::move(e));
      },
      coach_id, year));
}

}  // namespace quill::app
