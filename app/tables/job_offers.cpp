/*
 * Reads and writes the job_offers table and finds the programs whose head-coach job is vacant. An
 * offer enters through insert_job_offer and leaves 'open' either through settle_job_offers, which
 * accepts one and declines the rest, or through decline_open_offers, which declines them all. The
 * list queries are built from RowForms that pair a column expression with the member it fills, so
 * the SQL and its reader cannot drift apart.
 */
#include "app/tables/job_offers.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

constexpr std::string_view kOfferOpenSql =
    "SELECT EXISTS (SELECT 1 FROM job_offers WHERE year = ?1 AND program_id = ?2 AND status = 'open')";
// One UPDATE settles the whole year, so the accepted and the declined rows change together. With
// open offers from programs 3, 7 and 9 and ?2 = 7, program 7 turns accepted, 3 and 9 declined. A
// ?2 without an open offer leaves them all declined.
constexpr std::string_view kSettleOffersSql =
    "UPDATE job_offers SET status = CASE WHEN program_id = ?2 THEN 'accepted' ELSE 'declined' END\n"
    " WHERE year = ?1 AND status = 'open'";
inline constexpr db::RowForm kJobOfferForm{
    column("o.program_id", &JobOfferRow::program_id),
    column("p.school", &JobOfferRow::school),
    column("p.nickname", &JobOfferRow::nickname),
    column("k.abbrev", &JobOfferRow::conference),
    column("p.prestige", &JobOfferRow::prestige),
    column("COALESCE(s.w, 0)", &JobOfferRow::w),
    column("COALESCE(s.l, 0)", &JobOfferRow::l),
    column("COALESCE(s.finish, 'none')", &JobOfferRow::finish),
    column("COALESCE(e.outcome, 'fired')", &JobOfferRow::outcome),
    column("o.status", &JobOfferRow::status)};
// The left joins keep an offer whose program has no season or evaluation row; the COALESCE
// defaults fill in. The 'kept' test must stay in the ON clause: in WHERE it would compare NULL and
// drop every offer without an evaluation.
constexpr std::string_view kOfferRowsSql = db::select<kJobOfferForm,
    "\n  FROM job_offers o JOIN programs p ON p.id = o.program_id JOIN conferences k ON k.id = p.conference_id\n"
    "  LEFT JOIN seasons s ON s.program_id = o.program_id AND s.year = o.year\n"
    "  LEFT JOIN evaluations e ON e.program_id = o.program_id AND e.year = o.year AND e.outcome != 'kept'\n"
    " WHERE o.year = ?1 ORDER BY p.prestige DESC">;
inline constexpr db::RowForm kDeclinedForm{
    column("o.year", &DeclinedOffer::year), column("o.program_id", &DeclinedOffer::program_id),
    column("p.school", &DeclinedOffer::school), column("p.prestige", &DeclinedOffer::prestige)};
constexpr std::string_view kDeclinedSql = db::select<kDeclinedForm,
    "FROM job_offers o JOIN programs p ON p.id = o.program_id\n"
    " WHERE o.status = 'declined' ORDER BY o.year DESC, p.prestige DESC">;

}  // namespace

Result<bool, AppError> job_offer_is_open(db::Connection& c, std::int64_t year, std::int64_t program_id) {
  QUILL_TRY(auto v, query_int(c, kOfferOpenSql, year, program_id));
  return v != 0;
}

Result<void, AppError> settle_job_offers(db::Connection& c, std::int64_t year, std::int64_t taken) {
  return run_statement(c, kSettleOffersSql, year, taken);
}

Result<std::vector<JobOfferRow>, AppError> load_job_offer_rows(db::Connection& c, std::int64_t year) {
  return db::query_all<JobOfferRow>(c, kOfferRowsSql, kJobOfferForm.reader(), year);
}

Result<std::vector<DeclinedOffer>, AppError> load_declined_offers(db::Connection& c) {
  return db::query_all<DeclinedOffer>(c, kDeclinedSql, kDeclinedForm.reader());
}

namespace {
inline constexpr db::RowForm kVacancyForm{column("p.id", &Vacancy::program_id),
                                         column("p.prestige", &Vacancy::prestige)};
// Only a coach with the role 'head' fills the job, so a program with just assistants still counts
// as vacant.
constexpr std::string_view kVacantSql = db::select<kVacancyForm,
    "FROM programs p\n"
    "WHERE NOT EXISTS (SELECT 1 FROM coaches c WHERE c.program_id = p.id AND c.role = 'head')\n"
    "ORDER BY p.id">;
// The status is left to the column's default; job_offer_is_open and both updates see the new offer
// only when that is 'open'.
constexpr std::string_view kInsertOfferSql = "INSERT INTO job_offers (year, program_id) VALUES (?1, ?2)";
constexpr std::string_view kDeclineOffersSql =
    "UPDATE job_offers SET status = 'declined' WHERE year = ?1 AND status = 'open'";
}  // namespace

Result<std::vector<Vacancy>, AppError> load_vacant_programs(db::Connection& c) {
  return db::query_all<Vacancy>(c, kVacantSql, kVacancyForm.reader());
}

Result<void, AppError> insert_job_offer(db::Connection& c, std::int64_t year, std::int64_t program_id) {
  return run_statement(c, kInsertOfferSql, year, program_id);
}

Result<void, AppError> decline_open_offers(db::Connection& c, std::int64_t year) {
  return run_statement(c, kDeclineOffersSql, year);
}

}  // namespace quill::app
