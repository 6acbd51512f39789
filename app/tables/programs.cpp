#include "app/tables/programs.hpp"

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kInsertConferenceSql = "INSERT INTO conferences (name, abbrev) VALUES (?1, ?2)";
constexpr std::string_view kInsertProgramSql =
    "INSERT INTO programs (conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit,\n"
    "                                   primary_color, secondary_color)\n"
    "             VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";
constexpr std::int64_t kInitialRosterLimit = 15;
constexpr std::string_view kSetTierSql = "UPDATE conferences SET tier = ?1 WHERE abbrev = ?2";
constexpr std::string_view kProgramsExistSql = "SELECT EXISTS (SELECT 1 FROM programs)";
constexpr std::string_view kFillColorsSql =
    "UPDATE programs SET primary_color = ?1, secondary_color = ?2 WHERE primary_color IS NULL";
constexpr std::string_view kAssetRowsSql = "SELECT id, prestige, state FROM programs ORDER BY id";
constexpr std::string_view kPersonaSql = "UPDATE programs SET persona = ?1, reserves = ?2 WHERE id = ?3";
constexpr std::string_view kPrestigeSql = "SELECT prestige FROM programs WHERE id = ?1";
constexpr std::string_view kMoneySql = "SELECT reserves, university_grant FROM programs WHERE id = ?1";
constexpr std::string_view kChargeReservesSql = "UPDATE programs SET reserves = reserves - ?1 WHERE id = ?2";
constexpr std::string_view kCampusSql = "SELECT lat, lon FROM programs WHERE id = ?1";
constexpr std::string_view kPolledProgramsSql =
    "SELECT p.id, p.school, f.abbrev, r.rank, r.power, p.lat, p.lon\n"
    "  FROM programs p JOIN conferences f ON f.id = p.conference_id\n"
    "  LEFT JOIN preseason_rankings r ON r.year = ?1 AND r.program_id = p.id ORDER BY p.id";
constexpr std::string_view kProgramConferenceSql = "SELECT conference_id FROM programs WHERE id = ?1";
constexpr std::string_view kStoreConferenceSql = "UPDATE programs SET conference_id = ?1 WHERE id = ?2";
constexpr std::string_view kConferencePrestigeSql =
    "SELECT conference_id, COUNT(*), SUM(prestige) FROM programs GROUP BY conference_id";

constexpr std::string_view kCountProgramsSql = "SELECT COUNT(*) FROM programs";
constexpr std::string_view kProgramIdsSql = "SELECT id FROM programs";
constexpr std::string_view kPersonasSql = "SELECT id, persona FROM programs ORDER BY id";
}  // namespace

Result<std::int64_t, AppError> insert_conference(db::Connection& c, const Conference& conference) {
  QUILL_TRY(run_statement(c, kInsertConferenceSql, conference.name, conference.abbrev));
  return c.last_insert_rowid();
}

Result<std::int64_t, AppError> insert_program(db::Connection& c, std::int64_t conference_id, const Program& p) {
  QUILL_TRY(run_statement(c, kInsertProgramSql, conference_id, p.school, p.nickname, p.city, p.state, p.lat, p.lon,
                          static_cast<std::int64_t>(p.prestige), kInitialRosterLimit, p.primary, p.secondary));
  return c.last_insert_rowid();
}

Result<void, AppError> set_conference_tiers(db::Connection& c, const std::vector<Conference>& conferences) {
  QUILL_TRY(auto st, c.prepare(kSetTierSql));
  std::int64_t tier = 1;
  for (const Conference& conf : conferences) {
    QUILL_TRY(db::run_bound(st, tier++, conf.abbrev));
  }
  return {};
}

Result<bool, AppError> programs_exist(db::Connection& c) {
  QUILL_TRY(auto r, query_int(c, kProgramsExistSql));
  return r != 0;
}

Result<void, AppError> fill_default_colors(db::Connection& c) {
  return run_statement(c, kFillColorsSql, kDefaultPrimaryColor, kDefaultSecondaryColor);
}

Result<std::vector<ProgramAssetRow>, AppError> load_program_asset_rows(db::Connection& c) {
  return db::query_all<ProgramAssetRow>(c, kAssetRowsSql, [](const db::Statement& st) {
    db::Row row(st);
    ProgramAssetRow p{row.i64(), row.i64(), row.text()};
    return row.done(std::move(p));
  });
}

Result<void, AppError> set_persona_and_reserves(db::Connection& c, std::int64_t program_id, std::string_view persona,
                                                std::int64_t reserves) {
  return run_statement(c, kPersonaSql, persona, reserves, program_id);
}

Result<std::vector<ConferenceMembers>, AppError> load_conference_members(db::Connection& c) {
  struct Member {
    std::int64_t conference_id;
    std::int64_t id;
  };
  QUILL_TRY(auto rows, db::query_all<Member>(c, "SELECT conference_id, id FROM programs ORDER BY conference_id, id",
                                             [](const db::Statement& st) -> db::DbResult<Member> {
                                           db::Row row(st);
                                           Member m{row.i64(), row.i64()};
                                           return row.done(m);
                                         }));
  std::vector<ConferenceMembers> out;
  for (const Member& m : rows) {
    if (out.empty() || out.back().conference_id != m.conference_id) out.push_back({m.conference_id, {}});
    out.back().programs.push_back(m.id);
  }
  return out;
}

Result<std::int64_t, AppError> load_program_prestige(db::Connection& c, std::int64_t program_id) {
  return query_int(c, kPrestigeSql, program_id);
}

Result<ProgramMoney, AppError> load_program_money(db::Connection& c, std::int64_t program_id) {
  return db::query_row<ProgramMoney>(
      c, kMoneySql,
      [](const db::Statement& st) -> db::DbResult<ProgramMoney> {
        db::Row row(st);
        ProgramMoney m{row.i64(), row.opt_i64()};
        return row.done(m);
      },
      program_id);
}

Result<ProgramName, AppError> load_program_name(db::Connection& c, std::int64_t program_id) {
  return db::query_row<ProgramName>(
      c, "SELECT school, nickname FROM programs WHERE id = ?1",
      [](const db::Statement& st) -> db::DbResult<ProgramName> {
        db::Row row(st);
        ProgramName n{row.text(), row.text()};
        return row.done(std::move(n));
      },
      program_id);
}

Result<void, AppError> charge_reserves(db::Connection& c, std::int64_t program_id, std::int64_t amount) {
  return run_statement(c, kChargeReservesSql, amount, program_id);
}

Result<Campus, AppError> load_campus(db::Connection& c, std::int64_t program_id) {
  return db::query_row<Campus>(
      c, kCampusSql,
      [](const db::Statement& st) -> db::DbResult<Campus> {
        db::Row row(st);
        Campus k{row.real(), row.real()};
        return row.done(k);
      },
      program_id);
}

Result<std::vector<PolledProgram>, AppError> load_polled_programs(db::Connection& c, std::int64_t year) {
  return db::query_all<PolledProgram>(
      c, kPolledProgramsSql,
      [](const db::Statement& st) -> db::DbResult<PolledProgram> {
        db::Row row(st);
        PolledProgram p{row.i64(), row.text(), row.text(), row.opt_i64(), row.opt_i64(), {}};
        p.campus = Campus{row.real(), row.real()};
        return row.done(std::move(p));
      },
      year);
}

Result<std::int64_t, AppError> load_program_conference(db::Connection& c, std::int64_t program_id) {
  return db::query_row<std::int64_t>(c, kProgramConferenceSql, first_int, program_id);
}

Result<void, AppError> store_program_conference(db::Connection& c, std::int64_t program_id, std::int64_t conference_id) {
  return run_statement(c, kStoreConferenceSql, conference_id, program_id);
}

Result<std::vector<PrestigeTally>, AppError> load_conference_prestige(db::Connection& c) {
  return db::query_all<PrestigeTally>(c, kConferencePrestigeSql, [](const db::Statement& st) -> db::DbResult<PrestigeTally> {
    db::Row row(st);
    PrestigeTally t{row.i64(), row.i64(), row.i64()};
    return row.done(t);
  });
}

Result<std::vector<NoteProgram>, AppError> load_programs_by_school(db::Connection& c) {
  return db::query_all<NoteProgram>(
      c, "SELECT id, school, conference_id FROM programs ORDER BY school",
      [](const db::Statement& st) {
        db::Row row(st);
        NoteProgram p{row.i64(), row.text(), row.i64()};
        return row.done(std::move(p));
      });
}

Result<std::map<std::int64_t, std::string>, AppError> load_conference_abbrevs(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<std::pair<std::int64_t, std::string>>(
      c, "SELECT id, abbrev FROM conferences", [](const db::Statement& st) {
        db::Row row(st);
        std::pair<std::int64_t, std::string> r{row.i64(), row.text()};
        return row.done(std::move(r));
      }));
  return std::map<std::int64_t, std::string>(rows.begin(), rows.end());
}

namespace {
constexpr std::string_view kFinanceProgramsSql =
    "SELECT id, conference_id, prestige, lat, lon, persona FROM programs ORDER BY id";
constexpr std::string_view kStoreBooksSql =
    "UPDATE programs SET reserves = reserves + ?1, university_grant = ?2 WHERE id = ?3";
}  // namespace

Result<std::vector<FinanceProgram>, AppError> load_finance_programs(db::Connection& c) {
  return db::query_all<FinanceProgram>(c, kFinanceProgramsSql, [](const db::Statement& st) {
    db::Row row(st);
    FinanceProgram p{row.i64(), row.i64(), row.i64(), row.real(), row.real(), row.text()};
    return row.done(std::move(p));
  });
}

Result<void, AppError> store_program_books(db::Connection& c, std::int64_t program_id, std::int64_t reserves_change,
                                           std::int64_t next_grant) {
  return run_statement(c, kStoreBooksSql, reserves_change, next_grant, program_id);
}

namespace {
constexpr std::string_view kInviteProgramsSql = "SELECT id, conference_id, prestige, lat, lon FROM programs ORDER BY id";
constexpr std::string_view kSchoolPrestigeSql = "SELECT school, prestige FROM programs WHERE id = ?1";
constexpr std::string_view kSchoolNameSql = "SELECT school FROM programs WHERE id = ?1";
}  // namespace

Result<std::vector<InviteProgram>, AppError> load_invite_programs(db::Connection& c) {
  return db::query_all<InviteProgram>(c, kInviteProgramsSql, [](const db::Statement& st) {
    db::Row row(st);
    InviteProgram p{row.i64(), row.i64(), row.i64(), row.real(), row.real()};
    return row.done(p);
  });
}

Result<SchoolPrestige, AppError> load_school_prestige(db::Connection& c, std::int64_t program_id) {
  return db::query_row<SchoolPrestige>(
      c, kSchoolPrestigeSql,
      [](const db::Statement& st) {
        db::Row row(st);
        SchoolPrestige p{row.text(), row.i64()};
        return row.done(std::move(p));
      },
      program_id);
}

Result<std::string, AppError> load_school_name(db::Connection& c, std::int64_t program_id) {
  return db::query_row<std::string>(
      c, kSchoolNameSql, [](const db::Statement& st) { return db::text_column(st, 0); }, program_id);
}

Result<std::int64_t, AppError> count_programs(db::Connection& c) { return query_int(c, kCountProgramsSql); }

Result<std::vector<std::int64_t>, AppError> load_program_ids(db::Connection& c) {
  return db::query_all<std::int64_t>(c, kProgramIdsSql, first_int);
}

Result<std::vector<ProgramPersona>, AppError> load_program_personas(db::Connection& c) {
  return db::query_all<ProgramPersona>(c, kPersonasSql, [](const db::Statement& st) {
    db::Row row(st);
    ProgramPersona p{row.i64(), row.text()};
    return row.done(std::move(p));
  });
}

}  // namespace quill::app
