#pragma once
// The job_offers table: the head-coach jobs offered to the user at a season's review, each
// open until he takes one or the review ends, and the vacant jobs the offers are made from.
#include <cstdint>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// Whether the program's offer of the year is still open.
Result<bool, AppError> job_offer_is_open(db::Connection& c, std::int64_t year, std::int64_t program_id);
// The year's open offers settled: the one of `taken` accepted, the others declined.
Result<void, AppError> settle_job_offers(db::Connection& c, std::int64_t year, std::int64_t taken);

// One offer of the year with the offering program as the offers list shows it.
struct JobOfferRow {
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  std::string conference;  // abbreviation
  std::int64_t prestige = 0;
  std::uint32_t w = 0;  // 0 and 0 without a season row of the year
  std::uint32_t l = 0;
  std::string finish;   // "none" without a season row
  std::string outcome;  // the program's non-kept evaluation of the year, "fired" without one
  std::string status;
};
// The most prestigious program first.
Result<std::vector<JobOfferRow>, AppError> load_job_offer_rows(db::Connection& c, std::int64_t year);

// One offer turned down, with the program's prestige today.
struct DeclinedOffer {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t prestige = 0;
};
// Every declined offer of the save, newest year first, then the more prestigious program.
Result<std::vector<DeclinedOffer>, AppError> load_declined_offers(db::Connection& c);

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
