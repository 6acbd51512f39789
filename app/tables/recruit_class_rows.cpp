/*
 * Puts the game row with id 1 at the start of a recruiting class, using one fixed UPDATE without
 * parameters.
 */
#include "app/tables/recruit_class_rows.hpp"

#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kOpenRecruitingSql = "UPDATE game SET recruiting_week = 1, signing_wave = 0 WHERE id = 1";

}  // namespace

Result<void, AppError> open_recruiting_calendar(db::Connection& c) { return run_statement(c, kOpenRecruitingSql); }

}  // namespace quill::app
