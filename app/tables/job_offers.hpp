#pragma once
// The job_offers table and the vacant head-coach jobs it offers: one row per vacant program
// that offers the user's coach its job in a year.
#include <cstdint>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct Vacancy {
  std::int64_t program_id = 0;
  std::int64_t prestige = 0;
  friend bool operator==(const Vacancy&, const Vacancy&) = default;
};
// Every program without a head coach, by id.
Result<std::vector<Vacancy>, AppError> load_vacant_programs(db::Connection& c);

// An open offer of the program's job for the year.
Result<void, AppError> insert_job_offer(db::Connection& c, std::int64_t year, std::int64_t program_id);
// Every offer of the year still open is declined.
Result<void, AppError> decline_open_offers(db::Connection& c, std::int64_t year);

}  // namespace quill::app
