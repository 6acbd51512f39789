/*
 * Reads and writes the conferences and programs tables through one SQL statement per function;
 * set_conference_tiers runs its statement once for each conference. Reads of several columns use a
 * RowForm for both the select list and the reader, while single integers go through query_int or
 * first_int. QUILL_TRY hands the first failure straight back to the caller. No function here opens
 * a transaction, so writes that must stand or fall together need one around them. Conferences go
 * in first, because insert_program takes the id that insert_conference returns and the tiers are
 * set on rows already stored.
 */
#include "app/tables/programs.hpp"

#include <utility>

#include "app/db/row_form.hpp"
#include "app/tables/conferences.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

constexpr std::string_view kInsertConferenceSql = "INSERT INTO conferences (name, abbrev) VALUES (?1, ?2)";
constexpr std::string_view kInsertProgramSql =
    "INSERT INTO programs (conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit,\n"
    "                                   primary_color, secondary_color)\n"
    "             VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";
constexpr std::int64_t kInitialRosterLimit = 15;
// Rows are found by abbreviation, not id, because the tiers are given from a list of Conference
// values. An abbreviation without a row changes nothing and is no SQL error.
constexpr std::string_view kSetTierSql = "UPDATE conferences SET tier = ?1 WHERE abbrev = ?2";
constexpr std::string_view kProgramsExistSql = "SELECT EXISTS (SELECT 1 FROM programs)";
// The test looks at primary_color alone: a program with a primary colour but no secondary stays as
// it is, and one with just a secondary has it replaced.
constexpr std::string_view kFillColorsSql =
    "UPDATE programs SET primary_color = ?1, secondary_color = ?2 WHERE primary_color IS NULL";
inline constexpr db::RowForm kAssetRowForm{column("id", &ProgramAssetRow::id),
                                           column("prestige", &ProgramAssetRow::prestige),
                                           column("state", &ProgramAssetRow::state)};
constexpr std::string_view kAssetRowsSql = db::select<kAssetRowForm, "FROM programs ORDER BY id">;
constexpr std::string_view kPersonaSql = "UPDATE programs SET persona = ?1, reserves = ?2 WHERE id = ?3";
constexpr std::string_view kPrestigeSql = "SELECT prestige FROM programs WHERE id = ?1";
inline constexpr db::RowForm kMoneyForm{column("reserves", &ProgramMoney::reserves),
                                        column("university_grant", &ProgramMoney::grant)};
constexpr std::string_view kMoneySql = db::select<kMoneyForm, "FROM programs WHERE id = ?1">;
// The database subtracts from the stored value, so no earlier read is needed. The statement sets
// no floor: charging 500 to reserves of 300 works out at -200.
constexpr std::string_view kChargeReservesSql = "UPDATE programs SET reserves = reserves - ?1 WHERE id = ?2";
inline constexpr db::RowForm kCampusForm{column("lat", &Campus::lat), column("lon", &Campus::lon)};
constexpr std::string_view kCampusSql = db::select<kCampusForm, "FROM programs WHERE id = ?1">;
// The last two columns go through two member pointers, first to PolledProgram::campus and then to
// the coordinate inside it, so one flat row fills the nested struct.
inline constexpr db::RowForm kPolledProgramForm{
    column("p.id", &PolledProgram::id),         column("p.school", &PolledProgram::school),
    column("f.abbrev", &PolledProgram::conference), column("r.rank", &PolledProgram::rank),
    column("r.power", &PolledProgram::power),   column("p.lat", &PolledProgram::campus, &Campus::lat),
    column("p.lon", &PolledProgram::campus, &Campus::lon)};
// The year is tested in the ON clause so that a program without a poll row that year stays in the
// list, with NULL rank and power read as empty optionals. Moved to WHERE, the test would drop
// those programs. The join to conferences is an inner one, so a program needs a matching
// conference to appear.
constexpr std::string_view kPolledProgramsSql = db::select<kPolledProgramForm,
    "FROM programs p JOIN conferences f ON f.id = p.conference_id\n"
    "  LEFT JOIN preseason_rankings r ON r.year = ?1 AND r.program_id = p.id ORDER BY p.id">;
constexpr std::string_view kProgramConferenceSql = "SELECT conference_id FROM programs WHERE id = ?1";
constexpr std::string_view kStoreConferenceSql = "UPDATE programs SET conference_id = ?1 WHERE id = ?2";
// The sum is kept beside the count, not divided into an average: prestiges 60, 70 and 85 give
// count 3 and sum 215. Grouping starts from programs, so a conference without members has no
// tally.
inline constexpr db::RowForm kPrestigeTallyForm{column("conference_id", &PrestigeTally::conference_id),
                                                column("COUNT(*)", &PrestigeTally::count),
                                                column("SUM(prestige)", &PrestigeTally::sum)};
constexpr std::string_view kConferencePrestigeSql =
    db::select<kPrestigeTallyForm, "FROM programs GROUP BY conference_id">;
inline constexpr db::RowForm kProgramNameForm{column("school", &ProgramName::school),
                                              column("nickname", &ProgramName::nickname)};
constexpr std::string_view kProgramNameSql = db::select<kProgramNameForm, "FROM programs WHERE id = ?1">;
inline constexpr db::RowForm kNoteProgramForm{column("id", &NoteProgram::id), column("school", &NoteProgram::school),
                                              column("conference_id", &NoteProgram::conference_id)};
constexpr std::string_view kProgramsBySchoolSql = db::select<kNoteProgramForm, "FROM programs ORDER BY school">;
// The conference row without its name.
inline constexpr db::RowForm kConferenceAbbrevForm{column("id", &ProgramConference::id),
                                                   column("abbrev", &ProgramConference::abbrev)};
// No ORDER BY is needed, since load_conference_abbrevs puts the rows into a map keyed by id.
constexpr std::string_view kConferenceAbbrevsSql = db::select<kConferenceAbbrevForm, "FROM conferences">;

// A program and its conference, in the order of the members' list.
struct Member {
  std::int64_t conference_id = 0;
  std::int64_t id = 0;
};
inline constexpr db::RowForm kMemberForm{column("conference_id", &Member::conference_id), column("id", &Member::id)};
// Sorting by conference first is what lets load_conference_members build its groups in one pass;
// the id after it sets the order inside each group.
constexpr std::string_view kMembersSql = db::select<kMemberForm, "FROM programs ORDER BY conference_id, id">;

constexpr std::string_view kCountProgramsSql = "SELECT COUNT(*) FROM programs";
constexpr std::string_view kProgramIdsSql = "SELECT id FROM programs";
inline constexpr db::RowForm kPersonaForm{column("id", &ProgramPersona::id),
                                          column("persona", &ProgramPersona::persona)};
constexpr std::string_view kPersonasSql = db::select<kPersonaForm, "FROM programs ORDER BY id">;
}  // namespace

Result<std::int64_t, AppError> insert_conference(db::Connection& c, const Conference& conference) {
  QUILL_TRY(run_statement(c, kInsertConferenceSql, conference.name, conference.abbrev));
  // The rowid belongs to the connection's latest insert, so it has to be read before anything else
  // is inserted through c. A failed insert has already returned above and can't pass off an older
  // id as the new one.
  return c.last_insert_rowid();
}

Result<std::int64_t, AppError> insert_program(db::Connection& c, std::int64_t conference_id, const Program& p) {
  // The arguments follow ?1 to ?11 in the column order of the SQL, so a new column must be added
  // at the same place in both.
  QUILL_TRY(run_statement(c, kInsertProgramSql, conference_id, p.school, p.nickname, p.city, p.state, p.lat, p.lon,
                          static_cast<std::int64_t>(p.prestige), kInitialRosterLimit, p.primary, p.secondary));
  return c.last_insert_rowid();
}

Result<void, AppError> set_conference_tiers(db::Connection& c, const std::vector<Conference>& conferences) {
  // Prepared once and run again with new values for each conference. A failure midway returns at
  // once, leaving the earlier tiers written unless the caller rolls back.
  QUILL_TRY(auto st, c.prepare(kSetTierSql));
  std::int64_t tier = 1;
  for (const Conference& conf : conferences) {
    // The postfix increment binds the present number and then advances it, so the first conference
    // gets 1 and the third gets 3.
    QUILL_TRY(db::run_bound(st, tier++, conf.abbrev));
  }
  return {};
}

Result<bool, AppError> programs_exist(db::Connection& c) {
  QUILL_TRY(auto r, query_int(c, kProgramsExistSql));
  // EXISTS yields one row holding 0 or 1, so an empty table comes back as false and not as a
  // no-row error.
  return r != 0;
}

Result<void, AppError> fill_default_colors(db::Connection& c) {
  return run_statement(c, kFillColorsSql, kDefaultPrimaryColor, kDefaultSecondaryColor);
}

Result<std::vector<ProgramAssetRow>, AppError> load_program_asset_rows(db::Connection& c) {
  return db::query_all<ProgramAssetRow>(c, kAssetRowsSql, kAssetRowForm.reader());
}

Result<void, AppError> set_persona_and_reserves(db::Connection& c, std::int64_t program_id, std::string_view persona,
                                                std::int64_t reserves) {
  // Reserves are replaced here, whereas store_program_books adds to them.
  return run_statement(c, kPersonaSql, persona, reserves, program_id);
}

Result<std::vector<ConferenceMembers>, AppError> load_conference_members(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<Member>(c, kMembersSql, kMemberForm.reader()));
  std::vector<ConferenceMembers> out;
  for (const Member& m : rows) {
    // A change of conference id opens a new group. Rows (1, 4), (1, 9), (2, 3) become conference 1
    // with programs 4 and 9, then conference 2 with program 3. Unsorted rows would split a
    // conference over several entries.
    if (out.empty() || out.back().conference_id != m.conference_id) out.push_back({m.conference_id, {}});
    out.back().programs.push_back(m.id);
  }
  return out;
}

Result<std::int64_t, AppError> load_program_prestige(db::Connection& c, std::int64_t program_id) {
  return query_int(c, kPrestigeSql, program_id);
}

Result<ProgramMoney, AppError> load_program_money(db::Connection& c, std::int64_t program_id) {
  return db::query_row<ProgramMoney>(c, kMoneySql, kMoneyForm.reader(), program_id);
}

Result<ProgramName, AppError> load_program_name(db::Connection& c, std::int64_t program_id) {
  return db::query_row<ProgramName>(c, kProgramNameSql, kProgramNameForm.reader(), program_id);
}

Result<void, AppError> charge_reserves(db::Connection& c, std::int64_t program_id, std::int64_t amount) {
  // The amount is ?1 and the program id ?2, the reverse of this function's parameters; both are
  // 64-bit integers, so the compiler would not notice a swap.
  return run_statement(c, kChargeReservesSql, amount, program_id);
}

Result<Campus, AppError> load_campus(db::Connection& c, std::int64_t program_id) {
  return db::query_row<Campus>(c, kCampusSql, kCampusForm.reader(), program_id);
}

Result<std::vector<PolledProgram>, AppError> load_polled_programs(db::Connection& c, std::int64_t year) {
  return db::query_all<PolledProgram>(c, kPolledProgramsSql, kPolledProgramForm.reader(), year);
}

Result<std::int64_t, AppError> load_program_conference(db::Connection& c, std::int64_t program_id) {
  return db::query_row<std::int64_t>(c, kProgramConferenceSql, first_int, program_id);
}

Result<void, AppError> store_program_conference(db::Connection& c, std::int64_t program_id, std::int64_t conference_id) {
  // The new conference is bound first and the program second, again opposite to the parameter
  // order and with matching types.
  return run_statement(c, kStoreConferenceSql, conference_id, program_id);
}

Result<std::vector<PrestigeTally>, AppError> load_conference_prestige(db::Connection& c) {
  return db::query_all<PrestigeTally>(c, kConferencePrestigeSql, kPrestigeTallyForm.reader());
}

Result<std::vector<NoteProgram>, AppError> load_programs_by_school(db::Connection& c) {
  return db::query_all<NoteProgram>(c, kProgramsBySchoolSql, kNoteProgramForm.reader());
}

Result<std::map<std::int64_t, std::string>, AppError> load_conference_abbrevs(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<ProgramConference>(c, kConferenceAbbrevsSql, kConferenceAbbrevForm.reader()));
  std::map<std::int64_t, std::string> out;
  // The loop variable is a non-const reference so that the abbreviation can be moved out of the
  // row; rows is not read afterwards.
  for (ProgramConference& r : rows) out.emplace(r.id, std::move(r.abbrev));
  return out;
}

namespace {
inline constexpr db::RowForm kFinanceProgramForm{
    column("id", &FinanceProgram::id),   column("conference_id", &FinanceProgram::conference_id),
    column("prestige", &FinanceProgram::prestige), column("lat", &FinanceProgram::lat),
    column("lon", &FinanceProgram::lon), column("persona", &FinanceProgram::persona)};
constexpr std::string_view kFinanceProgramsSql = db::select<kFinanceProgramForm, "FROM programs ORDER BY id">;
// The reserves take a change but the grant is overwritten: reserves of 1000 with a change of -250
// and a grant of 400 end as 750 and 400. Running it twice for the same books would apply the
// change twice.
constexpr std::string_view kStoreBooksSql =
    "UPDATE programs SET reserves = reserves + ?1, university_grant = ?2 WHERE id = ?3";
}  // namespace

Result<std::vector<FinanceProgram>, AppError> load_finance_programs(db::Connection& c) {
  return db::query_all<FinanceProgram>(c, kFinanceProgramsSql, kFinanceProgramForm.reader());
}

Result<void, AppError> store_program_books(db::Connection& c, std::int64_t program_id, std::int64_t reserves_change,
                                           std::int64_t next_grant) {
  return run_statement(c, kStoreBooksSql, reserves_change, next_grant, program_id);
}

namespace {
// Unlike kFinanceProgramForm, this leaves the persona column unread.
inline constexpr db::RowForm kInviteProgramForm{
    column("id", &InviteProgram::id), column("conference_id", &InviteProgram::conference_id),
    column("prestige", &InviteProgram::prestige), column("lat", &InviteProgram::lat),
    column("lon", &InviteProgram::lon)};
constexpr std::string_view kInviteProgramsSql = db::select<kInviteProgramForm, "FROM programs ORDER BY id">;
inline constexpr db::RowForm kSchoolPrestigeForm{column("school", &SchoolPrestige::school),
                                                 column("prestige", &SchoolPrestige::prestige)};
constexpr std::string_view kSchoolPrestigeSql = db::select<kSchoolPrestigeForm, "FROM programs WHERE id = ?1">;
constexpr std::string_view kSchoolNameSql = "SELECT school FROM programs WHERE id = ?1";
}  // namespace

Result<std::vector<InviteProgram>, AppError> load_invite_programs(db::Connection& c) {
  return db::query_all<InviteProgram>(c, kInviteProgramsSql, kInviteProgramForm.reader());
}

Result<SchoolPrestige, AppError> load_school_prestige(db::Connection& c, std::int64_t program_id) {
  return db::query_row<SchoolPrestige>(c, kSchoolPrestigeSql, kSchoolPrestigeForm.reader(), program_id);
}

Result<std::string, AppError> load_school_name(db::Connection& c, std::int64_t program_id) {
  // A single text column needs no RowForm, so the lambda reads column 0 directly.
  return db::query_row<std::string>(
      c, kSchoolNameSql, [](const db::Statement& st) { return db::text_column(st, 0); }, program_id);
}

Result<std::int64_t, AppError> count_programs(db::Connection& c) { return query_int(c, kCountProgramsSql); }

Result<std::vector<std::int64_t>, AppError> load_program_ids(db::Connection& c) {
  // The query has no ORDER BY, so a caller that depends on the order of ids must sort them.
  return db::query_all<std::int64_t>(c, kProgramIdsSql, first_int);
}

Result<std::vector<ProgramPersona>, AppError> load_program_personas(db::Connection& c) {
  return db::query_all<ProgramPersona>(c, kPersonasSql, kPersonaForm.reader());
}

}  // namespace quill::app
