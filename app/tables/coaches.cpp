#include "app/tables/coaches.hpp"

#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {
constexpr std::string_view kHeadCoachSql = "SELECT id FROM coaches WHERE program_id = ?1 AND role = 'head'";
}  // namespace

Result<std::optional<std::int64_t>, AppError> find_head_coach(db::Connection& c, std::int64_t program_id) {
  return lift(db::query_first<std::int64_t>(c, kHeadCoachSql, first_int, program_id));
}

}  // namespace quill::app
