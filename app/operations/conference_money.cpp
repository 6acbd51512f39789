/*
 * Groups program rows into a count and a prestige sum per conference, then derives averages,
 * payouts and ranks from those two numbers. The summary builds one set of tallies from the
 * season's rows and another from the present membership, ranks both with the same function, joins
 * them on conference id and sorts the result before writing it. Averages and payouts are worked
 * out while the JSON is written, so rows carry tallies, not results. The review prices one
 * conference's average with the same payout function.
 */
#include "app/operations/conference_money.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/shared/id_args.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "common/float_order.hpp"
#include "common/json/out.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/finance.hpp"

namespace quill::app {

namespace {

// What one conference did in the season, gathered row by row. The counts overlap: a Final Four
// team adds to bids as well, and best holds the deepest finish met so far, which relies on Finish
// being declared from shallowest to deepest.
struct SeasonTally {
  ConferenceTally tally;
  std::uint32_t bids = 0;
  std::uint32_t final_four = 0;
  Finish best = Finish::None;
};

// One conference joined from the season and the present. name and season are borrowed from maps
// local to conference_summary, so a row must not outlive them. A side without members keeps its
// zero tally and an empty rank.
struct SummaryRow {
  std::int64_t id = 0;
  const ConferenceName* name = nullptr;
  ConferenceTally before;
  ConferenceTally now;
  std::optional<std::int32_t> rank_before;
  std::optional<std::int32_t> rank;
  const SeasonTally* season = nullptr;
};

// Returns nothing for an empty tally, which keeps the division from running on zero. A sum of 250
// over 4 members gives 62.5, as both operands are made double first.
std::optional<double> average(const ConferenceTally& t) {
  if (t.count == 0) return std::nullopt;
  return static_cast<double>(t.sum) / static_cast<double>(t.count);
}

// The conference payout of an average prestige; none without members.
std::optional<std::int64_t> payout_of(const ConferenceTally& t) {
  const auto prestige = average(t);
  return prestige ? std::optional(base_budget(*prestige)) : std::nullopt;
}

constexpr json::Outs kSummaryRowOut{
    json::out("conference_id", &SummaryRow::id),
    json::out("conference", [](const SummaryRow& r) { return std::string_view(r.name->abbrev); }),
    json::out("name", [](const SummaryRow& r) { return std::string_view(r.name->name); }),
    json::out("members_before", [](const SummaryRow& r) { return r.before.count; }),
    json::out("members", [](const SummaryRow& r) { return r.now.count; }),
    json::out("prestige_before", [](const SummaryRow& r) { return average(r.before); }),
    json::out("prestige", [](const SummaryRow& r) { return average(r.now); }),
    json::out("payout_before", [](const SummaryRow& r) { return payout_of(r.before); }),
    json::out("payout", [](const SummaryRow& r) { return payout_of(r.now); }),
    json::out("rank_before", &SummaryRow::rank_before),
    json::out("rank", &SummaryRow::rank),
    json::out("bids", [](const SummaryRow& r) { return r.season ? r.season->bids : 0u; }),
    json::out("final_four", [](const SummaryRow& r) { return r.season ? r.season->final_four : 0u; }),
    json::out("best_finish", [](const SummaryRow& r) { return r.season ? r.season->best : Finish::None; })};

// The review is the conference, then its members' figures, then last year's payout.
constexpr json::Outs kReviewedConferenceOut{json::out("conference_id", &ProgramConference::id),
                                            json::out("conference", &ProgramConference::abbrev),
                                            json::out("name", &ProgramConference::name)};
constexpr json::Outs kMemberPrestigeOut{
    json::out("members", &MemberPrestige::count),
    json::out("average_prestige", &MemberPrestige::average_prestige),
    json::out("starting_average_prestige", &MemberPrestige::starting_average),
    json::out("projected_payout", [](const MemberPrestige& m) { return base_budget(m.average_prestige); })};

std::optional<std::int32_t> rank_of(const std::map<std::int64_t, std::int32_t>& ranks, std::int64_t id) {
  const auto it = ranks.find(id);
  if (it == ranks.end()) return std::nullopt;
  return it->second;
}

// none after every rank
bool rank_less(std::optional<std::int32_t> a, std::optional<std::int32_t> b) {
  if (a && b) return *a < *b;
  // With two empty ranks this is false both ways round, so they count as equal, as a sort's
  // comparison requires.
  return a.has_value() && !b.has_value();
}

}  // namespace

std::map<std::int64_t, std::int32_t> rank_conferences_by_average(const std::map<std::int64_t, ConferenceTally>& tallies,
                                                                 const std::map<std::int64_t, ConferenceName>& names) {
  struct Ranked {
    std::int64_t id;
    double average;
    const ConferenceName* name;
  };
  std::vector<Ranked> list;
  for (const auto& [id, t] : tallies) {
    if (t.count <= 0) continue;
    const auto n = names.find(id);
    list.push_back(Ranked{id, static_cast<double>(t.sum) / static_cast<double>(t.count),
                          n == names.end() ? nullptr : &n->second});
  }
  // The list arrives in id order from the map, and the stable sort keeps that order where average,
  // abbrev and name all match, so the same tallies give the same ranks.
  std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) {
    if (const int c = total_cmp(a.average, b.average); c != 0) return c > 0;
    // Past this line both names are set. A nameless conference goes first, and two nameless ones
    // compare equal.
    if (!a.name || !b.name) return !a.name && b.name;
    if (a.name->abbrev != b.name->abbrev) return a.name->abbrev < b.name->abbrev;
    return a.name->name < b.name->name;
  });
  std::map<std::int64_t, std::int32_t> out;
  // Ties don't share a rank: averages of 80, 80 and 70 become 1, 2 and 3, the two at 80 split by
  // abbrev.
  for (std::size_t i = 0; i < list.size(); ++i) out[list[i].id] = static_cast<std::int32_t>(i + 1);
  return out;
}

Result<Json, AppError> conference_summary(SaveCall& call, const NoArgs&) {
  // 1. the season of the game year
  QUILL_TRY(const auto season_rows, load_season_tally_rows(call.db, call.game.year));
  std::map<std::int64_t, SeasonTally> seasons;
  for (const SeasonTallyRow& r : season_rows) {
    SeasonTally& t = seasons[r.conference_id];
    ++t.tally.count;
    t.tally.sum += r.prestige_before;
    // A finish that doesn't parse counts as None: the program still adds to the members and the
    // average, but to no bid.
    const Finish f = parse_finish(r.finish).value_or(Finish::None);
    if (f >= Finish::FirstFour) ++t.bids;
    if (f >= Finish::FinalFour) ++t.final_four;
    t.best = std::max(t.best, f);
  }
  // 2. the conferences now
  QUILL_TRY(const auto current_rows, load_conference_prestige(call.db));
  std::map<std::int64_t, ConferenceTally> current;
  for (const PrestigeTally& t : current_rows) current[t.conference_id] = ConferenceTally{t.count, t.sum};
  // 3.-4. names and ranks
  QUILL_TRY(const auto names, load_conference_names(call.db));
  std::map<std::int64_t, ConferenceTally> before;
  for (const auto& [id, t] : seasons) before[id] = t.tally;
  const auto ranks_before = rank_conferences_by_average(before, names);
  const auto ranks = rank_conferences_by_average(current, names);
  // 5. a row for every conference with season members or members now
  std::vector<SummaryRow> rows;
  // Walking the names gives each row a valid name pointer, which the sort and the writer follow
  // without a check.
  for (const auto& [id, name] : names) {
    const auto s = seasons.find(id);
    const auto n = current.find(id);
    if (s == seasons.end() && n == current.end()) continue;
    SummaryRow r;
    r.id = id;
    r.name = &name;
    if (s != seasons.end()) {
      r.before = s->second.tally;
      r.season = &s->second;
    }
    if (n != current.end()) r.now = n->second;
    r.rank_before = rank_of(ranks_before, id);
    r.rank = rank_of(ranks, id);
    rows.push_back(r);
  }
  // 6. by rank, then the season's rank, then abbrev
  std::stable_sort(rows.begin(), rows.end(), [](const SummaryRow& a, const SummaryRow& b) {
    // Conferences ranked now come first, and those without present members follow in the order of
    // their season rank.
    if (a.rank != b.rank) return rank_less(a.rank, b.rank);
    if (a.rank_before != b.rank_before) return rank_less(a.rank_before, b.rank_before);
    return a.name->abbrev < b.name->abbrev;
  });

  json::Writer w;
  w.begin_array();
  for (const SummaryRow& r : rows) kSummaryRowOut.write(w, r);
  w.end_array();
  return json_from(w);
}

// Answers null when the program has no conference to review for the year. The previous payout is
// looked up by program id, not conference id, so it is the program's own line for the year before.
Result<Json, AppError> conference_revenue_review(SaveCall& call, const ProgramIdArgs& args) {
  const std::int64_t year = call.game.year;
  // 1. the program's conference, once it has a season of the year
  QUILL_TRY(const auto conference, load_reviewed_conference(call.db, args.program_id, year));
  if (!conference) return json_null();
  // 2. its members now
  QUILL_TRY(const auto members, load_member_prestige(call.db, conference->id, year));
  // 3. last year's conference line
  QUILL_TRY(const auto previous, load_conference_income(call.db, args.program_id, year - 1));

  json::Writer w;
  w.begin_object();
  // write_members adds its keys to the object already open, so both groups and the payout end up
  // side by side in one object.
  kReviewedConferenceOut.write_members(w, *conference);
  kMemberPrestigeOut.write_members(w, members);
  w.key("previous_payout");
  json::write_any(w, previous);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
