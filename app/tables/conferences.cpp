/*
 * Reads conferences, their tiers and their members' prestige, and writes nothing. Names come back
 * keyed by id, while the tiered conferences come back as a list whose order conference_tier_order
 * turns into places. The program's own conference and the member averages go through programs, so
 * they reflect present membership even when the year asked for is an earlier one.
 */
#include "app/tables/conferences.hpp"

#include <limits>

#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

inline constexpr db::RowForm kConferenceForm{column("c.id", &ProgramConference::id),
                                             column("c.abbrev", &ProgramConference::abbrev),
                                             column("c.name", &ProgramConference::name)};
constexpr std::string_view kNamesSql = db::select<kConferenceForm, "FROM conferences c">;
constexpr std::string_view kTieredSql = "SELECT id FROM conferences WHERE tier IS NOT NULL ORDER BY tier";
inline constexpr db::RowForm kTierConferenceForm{
    column("id", &TierConference::id), column("abbrev", &TierConference::abbrev), column("name", &TierConference::name),
    column("tier", &TierConference::tier)};
// The filter and order match kTieredSql; changing one without the other would let the two lists
// disagree.
constexpr std::string_view kTierConferencesSql =
    db::select<kTierConferenceForm, "FROM conferences WHERE tier IS NOT NULL ORDER BY tier">;
// The season row is only a condition, tested with EXISTS, so the year decides whether there is an
// answer but not which conference it is.
constexpr std::string_view kReviewedConferenceSql = db::select<kConferenceForm,
    "FROM programs p JOIN conferences c ON c.id = p.conference_id\n"
    " WHERE p.id = ?1 AND EXISTS (SELECT 1 FROM seasons WHERE program_id = p.id AND year = ?2)">;

// No members average to NaN rather than to none.
double average_or_nan(db::Row& row) {
  // AVG over no rows is NULL in SQL, which arrives here as an empty optional.
  return row.opt_real().value_or(std::numeric_limits<double>::quiet_NaN());
}

// COUNT of a column passes over NULLs, so the CASE compares members with a starting value against
// all members. With 10 members and 9 starting values it yields NULL, and no average over a partial
// group is reported.
inline constexpr db::RowForm kMemberPrestigeForm{
    column("COUNT(*)", &MemberPrestige::count),
    column("AVG(p.prestige)", &MemberPrestige::average_prestige, average_or_nan),
    column("CASE WHEN COUNT(s.prestige_before) = COUNT(*) THEN AVG(s.prestige_before) END",
           &MemberPrestige::starting_average)};
// The year test belongs in the ON clause. In WHERE it would drop members without a season row,
// making the count too small and the starting average look complete.
constexpr std::string_view kMembersSql = db::select<kMemberPrestigeForm,
    "FROM programs p LEFT JOIN seasons s ON s.program_id = p.id AND s.year = ?2\n"
    " WHERE p.conference_id = ?1">;

}  // namespace

Result<std::map<std::int64_t, ConferenceName>, AppError> load_conference_names(db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<ProgramConference>(c, kNamesSql, kConferenceForm.reader()));
  std::map<std::int64_t, ConferenceName> out;
  for (ProgramConference& n : rows) out[n.id] = ConferenceName{std::move(n.abbrev), std::move(n.name)};
  return out;
}

Result<std::vector<std::int64_t>, AppError> load_tiered_conferences(db::Connection& c) {
  return db::query_all<std::int64_t>(c, kTieredSql, first_int);
}

Result<std::map<std::int64_t, std::size_t>, AppError> conference_tier_order(db::Connection& c) {
  QUILL_TRY(auto ids, load_tiered_conferences(c));
  std::map<std::int64_t, std::size_t> out;
  // The value is the place in the list, not the tier number: tiers 1, 3 and 3 give places 0, 1 and
  // 2.
  for (std::size_t i = 0; i < ids.size(); ++i) out.emplace(ids[i], i);
  return out;
}

Result<std::vector<TierConference>, AppError> load_tier_conferences(db::Connection& c) {
  return db::query_all<TierConference>(c, kTierConferencesSql, kTierConferenceForm.reader());
}

Result<std::optional<ProgramConference>, AppError> load_reviewed_conference(db::Connection& c, std::int64_t program_id,
                                                                            std::int64_t year) {
  return db::query_first<ProgramConference>(c, kReviewedConferenceSql, kConferenceForm.reader(), program_id, year);
}

Result<MemberPrestige, AppError> load_member_prestige(db::Connection& c, std::int64_t conference_id,
                                                            std::int64_t year) {
  // An aggregate without GROUP BY gives one row even when nothing matches, so a conference without
  // members is a count of 0 and not a missing row.
  return db::query_row<MemberPrestige>(c, kMembersSql, kMemberPrestigeForm.reader(), conference_id, year);
}

Result<std::string, AppError> load_conference_abbrev(db::Connection& c, std::int64_t conference_id) {
  return db::query_row<std::string>(
      c, "SELECT abbrev FROM conferences WHERE id = ?1", [](const db::Statement& st) { return db::text_column(st, 0); },
      conference_id);
}

}  // namespace quill::app
