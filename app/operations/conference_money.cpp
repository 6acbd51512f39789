#include "app/operations/conference_money.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/tables/budgets.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "common/float_order.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/finance.hpp"

namespace quill::app {

namespace {

struct SeasonTally {
  ConferenceTally tally;
  std::uint32_t bids = 0;
  std::uint32_t final_four = 0;
  Finish best = Finish::None;
};

struct SummaryRow {
  std::int64_t id = 0;
  const ConferenceName* name = nullptr;
  ConferenceTally before;
  ConferenceTally now;
  std::optional<std::int32_t> rank_before;
  std::optional<std::int32_t> rank;
  const SeasonTally* season = nullptr;
};

std::optional<double> average(const ConferenceTally& t) {
  if (t.count == 0) return std::nullopt;
  return static_cast<double>(t.sum) / static_cast<double>(t.count);
}

void member_opt_real(json::Writer& w, std::string_view key, std::optional<double> v) {
  w.key(key);
  if (v) w.real(*v);
  else w.null();
}

template <class T>
void member_opt_int(json::Writer& w, std::string_view key, std::optional<T> v) {
  w.key(key);
  if (v) w.integer(*v);
  else w.null();
}

std::optional<std::int32_t> rank_of(const std::map<std::int64_t, std::int32_t>& ranks, std::int64_t id) {
  const auto it = ranks.find(id);
  if (it == ranks.end()) return std::nullopt;
  return it->second;
}

// none after every rank
bool rank_less(std::optional<std::int32_t> a, std::optional<std::int32_t> b) {
  if (a && b) return *a < *b;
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
  std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) {
    if (const int c = total_cmp(a.average, b.average); c != 0) return c > 0;
    if (!a.name || !b.name) return !a.name && b.name;
    if (a.name->abbrev != b.name->abbrev) return a.name->abbrev < b.name->abbrev;
    return a.name->name < b.name->name;
  });
  std::map<std::int64_t, std::int32_t> out;
  for (std::size_t i = 0; i < list.size(); ++i) out[list[i].id] = static_cast<std::int32_t>(i + 1);
  return out;
}

Result<Json, AppError> conference_summary(SaveCall& call, const NoArgs&) {
  // 1. the season of the game year
  auto season_rows = load_season_tally_rows(call.db, call.game.year);
  if (!season_rows) return unexpected(std::move(season_rows).error());
  std::map<std::int64_t, SeasonTally> seasons;
  for (const SeasonTallyRow& r : *season_rows) {
    SeasonTally& t = seasons[r.conference_id];
    ++t.tally.count;
    t.tally.sum += r.prestige_before;
    const Finish f = parse_finish(r.finish).value_or(Finish::None);
    if (f >= Finish::FirstFour) ++t.bids;
    if (f >= Finish::FinalFour) ++t.final_four;
    t.best = std::max(t.best, f);
  }
  // 2. the conferences now
  auto current_rows = load_conference_prestige(call.db);
  if (!current_rows) return unexpected(std::move(current_rows).error());
  std::map<std::int64_t, ConferenceTally> current;
  for (const PrestigeTally& t : *current_rows) current[t.conference_id] = ConferenceTally{t.count, t.sum};
  // 3.-4. names and ranks
  auto names = load_conference_names(call.db);
  if (!names) return unexpected(std::move(names).error());
  std::map<std::int64_t, ConferenceTally> before;
  for (const auto& [id, t] : seasons) before[id] = t.tally;
  const auto ranks_before = rank_conferences_by_average(before, *names);
  const auto ranks = rank_conferences_by_average(current, *names);
  // 5. a row for every conference with season members or members now
  std::vector<SummaryRow> rows;
  for (const auto& [id, name] : *names) {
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
    if (a.rank != b.rank) return rank_less(a.rank, b.rank);
    if (a.rank_before != b.rank_before) return rank_less(a.rank_before, b.rank_before);
    return a.name->abbrev < b.name->abbrev;
  });

  json::Writer w;
  w.begin_array();
  for (const SummaryRow& r : rows) {
    const auto prestige_before = average(r.before);
    const auto prestige = average(r.now);
    w.begin_object();
    w.member("conference_id", r.id);
    w.member("conference", r.name->abbrev);
    w.member("name", r.name->name);
    w.member("members_before", r.before.count);
    w.member("members", r.now.count);
    member_opt_real(w, "prestige_before", prestige_before);
    member_opt_real(w, "prestige", prestige);
    member_opt_int(w, "payout_before", prestige_before ? std::optional(base_budget(*prestige_before)) : std::nullopt);
    member_opt_int(w, "payout", prestige ? std::optional(base_budget(*prestige)) : std::nullopt);
    member_opt_int(w, "rank_before", r.rank_before);
    member_opt_int(w, "rank", r.rank);
    w.member("bids", r.season ? r.season->bids : 0u);
    w.member("final_four", r.season ? r.season->final_four : 0u);
    w.member("best_finish", finish_name(r.season ? r.season->best : Finish::None));
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

Result<Json, AppError> conference_revenue_review(SaveCall& call, const ProgramIdArgs& args) {
  const std::int64_t year = call.game.year;
  // 1. the program's conference, once it has a season of the year
  auto conference = load_reviewed_conference(call.db, args.program_id, year);
  if (!conference) return unexpected(std::move(conference).error());
  if (!*conference) return json_null();
  // 2. its members now
  auto members = load_member_prestige(call.db, (*conference)->id, year);
  if (!members) return unexpected(std::move(members).error());
  // 3. last year's conference line
  auto previous = load_conference_income(call.db, args.program_id, year - 1);
  if (!previous) return unexpected(std::move(previous).error());

  json::Writer w;
  w.begin_object();
  w.member("conference_id", (*conference)->id);
  w.member("conference", (*conference)->abbrev);
  w.member("name", (*conference)->name);
  w.member("members", members->count);
  w.member("average_prestige", members->average_prestige);
  member_opt_real(w, "starting_average_prestige", members->starting_average);
  w.member("projected_payout", base_budget(members->average_prestige));
  member_opt_int(w, "previous_payout", *previous);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
