/*
 * Picks a season's headlines and a statistic's record-breaking years from past results. Rows are
 * first grouped by program and sorted newest first, an order the backward-looking helpers depend
 * on. history_headlines then builds the field of one year and scans it once or more per kind of
 * story, appending in a fixed order. Working lists hold pointers into the caller's groups, so
 * those must stay unchanged during the call. record_progression stands apart and needs no
 * grouping.
 */
#include "engine/league/headlines.hpp"

#include <algorithm>

#include "common/float_order.hpp"

namespace quill {

namespace {

// Both tests compare enumerators, so they depend on Finish being declared from worst to best.
bool made_final_four(Finish f) { return f >= Finish::FinalFour; }
bool made_tournament(Finish f) { return f >= Finish::FirstFour; }

// The program's rows of `year` or earlier, newest first.
std::vector<const HistorySeason*> rows_up_to(const std::vector<HistorySeason>& rows, std::int32_t year) {
  // The pointers refer to the caller's rows and are valid only as long as that vector is
  // unchanged.
  std::vector<const HistorySeason*> out;
  for (const HistorySeason& r : rows)
    if (r.year <= year) out.push_back(&r);
  return out;
}

// Counts seasons year-1, year-2, ... that exist and satisfy `pred`, stopping at the first gap
// or miss. `rows` is newest first and starts with the season of `year`.
template <class Pred>
std::uint32_t run_back(const std::vector<const HistorySeason*>& rows, std::int32_t year, Pred pred) {
  std::uint32_t n = 0;
  std::int32_t want = year - 1;
  // Index 0 is the season of the year itself, so callers that want it counted add 1. For 2020,
  // matching rows in 2019, 2018 and 2016 give 2, because 2017 is absent.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i]->year != want || !pred(*rows[i])) break;
    ++n;
    --want;
  }
  return n;
}

// Gap since the most recent earlier row with `pred`, or the history length when none.
template <class Pred>
std::int32_t gap_back(const std::vector<const HistorySeason*>& rows, std::int32_t year, std::int32_t history, Pred pred) {
  // Counts the years strictly between: a last success in 2010 seen from 2020 gives 9. Years
  // without a row count too.
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (pred(*rows[i])) return year - rows[i]->year - 1;
  return history;
}

struct Ranked {
  std::int64_t program;
  std::int64_t value;
};

// Largest value first, ties by program id; at most `limit`.
std::vector<Ranked> top(std::vector<Ranked> v, std::size_t limit) {
  // The id tie-break decides who survives the cut when values are equal at the limit.
  std::stable_sort(v.begin(), v.end(), [](const Ranked& a, const Ranked& b) {
    if (a.value != b.value) return a.value > b.value;
    return a.program < b.program;
  });
  if (v.size() > limit) v.resize(limit);
  return v;
}

}  // namespace

SeasonGroups group_seasons_by_program(const std::vector<HistorySeason>& rows) {
  SeasonGroups g;
  for (const HistorySeason& r : rows) {
    // The any flag marks whether first_year has been set, so 0 is not mistaken for a real first
    // year.
    if (!g.any || r.year < g.first_year) g.first_year = r.year;
    g.any = true;
    g.by_program[r.program].push_back(r);
  }
  for (auto& [program, list] : g.by_program) {
    (void)program;
    // Rows of the same year keep their input order, so the first one given becomes the front row.
    std::stable_sort(list.begin(), list.end(), [](const HistorySeason& a, const HistorySeason& b) { return a.year > b.year; });
  }
  return g;
}

std::vector<HeadlineItem> history_headlines(const SeasonGroups& groups, std::int32_t year) {
  using namespace headline;
  std::vector<HeadlineItem> out;
  // Seasons on record before this one, over all programs. A program with no earlier success gets
  // this as its gap, even if its own rows start later.
  const std::int32_t history = (groups.any && year >= groups.first_year) ? year - groups.first_year : 0;

  // The field: each program whose newest row of the year or before is of the year, by id.
  struct Entry {
    const HistorySeason* row;
    std::vector<const HistorySeason*> past;  // newest first, starting with row
  };
  std::vector<Entry> field;
  for (const auto& [program, rows] : groups.by_program) {
    (void)program;
    auto past = rows_up_to(rows, year);
    // The front pointer is read before the list is moved, since braced initializers are evaluated
    // left to right.
    if (!past.empty() && past.front()->year == year) field.push_back(Entry{past.front(), std::move(past)});
  }
  if (field.empty()) return out;

  // Champion.
  for (const Entry& e : field) {
    if (e.row->finish != Finish::Champion) continue;
    // Newest first, with this year's title at index 0, so index 1 is the previous title whenever
    // there is more than one.
    std::vector<const HistorySeason*> titles;
    for (const HistorySeason* r : e.past)
      if (r->finish == Finish::Champion) titles.push_back(r);
    const std::uint32_t consecutive = 1 + run_back(e.past, year, [](const HistorySeason& r) { return r.finish == Finish::Champion; });
    // The window includes this season: for 2020 it covers 2016 to 2020.
    std::uint32_t last_five = 0;
    for (const HistorySeason* t : titles)
      if (t->year > year - 5) ++last_five;
    const auto count = static_cast<std::uint32_t>(titles.size());
    if (count == 1) out.push_back(NewChampion{e.row->program, 1, consecutive, last_five});
    else out.push_back(RepeatChampion{e.row->program, count, titles[1]->year, consecutive, last_five});
    break;
  }

  // Preseason No. 1.
  for (const Entry& e : field) {
    // An empty rank compares unequal to 1 and is skipped. A top-ranked program that got past the
    // second round without winning the title yields no headline.
    if (e.row->preseason_rank != 1u) continue;
    if (e.row->finish == Finish::Champion) out.push_back(WireToWire{e.row->program});
    else if (e.row->finish <= Finish::SecondRound) out.push_back(PreseasonFlop{e.row->program, e.row->finish});
    break;
  }

  // Long shots: the worst NET rank first.
  std::vector<LongShot> shots;
  for (const Entry& e : field) {
    // An absent rank never qualifies. Unlike the lists below, this one has no limit on its length.
    if (e.row->net_rank && *e.row->net_rank >= 26 && made_final_four(e.row->finish))
      shots.push_back(LongShot{e.row->program, *e.row->net_rank, e.row->finish});
  }
  std::stable_sort(shots.begin(), shots.end(), [](const LongShot& a, const LongShot& b) {
    if (a.net_rank != b.net_rank) return a.net_rank > b.net_rank;
    return a.program < b.program;
  });
  for (const LongShot& s : shots) out.push_back(s);

  // Back on the big stage, then droughts over (the same program listed once).
  std::vector<Ranked> stage, drought;
  for (const Entry& e : field) {
    if (made_final_four(e.row->finish)) {
      const std::int32_t gap = gap_back(e.past, year, history, [](const HistorySeason& r) { return made_final_four(r.finish); });
      // A last appearance in 2011 is just enough for 2020, with eight years between.
      if (gap >= 8) stage.push_back({e.row->program, gap});
    }
    if (made_tournament(e.row->finish)) {
      const std::int32_t gap = gap_back(e.past, year, history, [](const HistorySeason& r) { return made_tournament(r.finish); });
      if (gap >= 10) drought.push_back({e.row->program, gap});
    }
  }
  // Cut to three before the droughts are checked: a program dropped here can still appear as a
  // drought. A drought hidden by this list is not replaced, so fewer than three may remain.
  stage = top(std::move(stage), 3);
  for (const Ranked& r : stage) out.push_back(BackOnTheBigStage{r.program, static_cast<std::int32_t>(r.value)});
  for (const Ranked& r : top(std::move(drought), 3)) {
    const bool listed = std::any_of(stage.begin(), stage.end(), [&](const Ranked& s) { return s.program == r.program; });
    if (!listed) out.push_back(DroughtOver{r.program, static_cast<std::int32_t>(r.value)});
  }

  // Conference runs.
  std::vector<Ranked> runs;
  for (const Entry& e : field) {
    if (e.row->conf_rank != 1) continue;
    // The 1 counts this season, so two earlier first places in a row are enough to qualify.
    const std::uint32_t run = 1 + run_back(e.past, year, [](const HistorySeason& r) { return r.conf_rank == 1; });
    if (run >= 3) runs.push_back({e.row->program, run});
  }
  for (const Ranked& r : top(std::move(runs), 3)) out.push_back(ConferenceRun{r.program, static_cast<std::uint32_t>(r.value)});

  // Tournament streaks that ended.
  std::vector<Ranked> streaks;
  for (const Entry& e : field) {
    if (e.row->finish != Finish::None && e.row->finish != Finish::Conference) continue;
    // This season missed the tournament, so the streak counts only the seasons directly before it.
    const std::uint32_t streak = run_back(e.past, year, [](const HistorySeason& r) { return made_tournament(r.finish); });
    if (streak >= 8) streaks.push_back({e.row->program, streak});
  }
  for (const Ranked& r : top(std::move(streaks), 3)) out.push_back(StreakOver{r.program, static_cast<std::uint32_t>(r.value)});

  // Best record: win fraction, then wins, then the lower id.
  const HistorySeason* best = nullptr;
  double best_frac = 0.0;
  for (const Entry& e : field) {
    const HistorySeason& r = *e.row;
    // Skips programs without games, which would otherwise divide by zero.
    if (r.w + r.l <= 0) continue;
    const double frac = static_cast<double>(r.w) / static_cast<double>(r.w + r.l);
    if (!best) {
      best = &r;
      best_frac = frac;
      continue;
    }
    // At equal fractions more wins decide: 24-6 beats 20-5, both 0.8.
    const int c = total_cmp(frac, best_frac);
    if (c > 0 || (c == 0 && (r.w > best->w || (r.w == best->w && r.program < best->program)))) {
      best = &r;
      best_frac = frac;
    }
  }
  if (best) out.push_back(BestRecord{best->program, best->w, best->l});

  // On the rise: the largest prestige climb above 4.
  const HistorySeason* riser = nullptr;
  for (const Entry& e : field) {
    const HistorySeason& r = *e.row;
    // A climb of exactly 4 is too small; among equal climbs the lower id is kept.
    const std::int64_t rise = r.prestige_after - r.prestige_before;
    if (rise <= 4) continue;
    if (!riser || rise > riser->prestige_after - riser->prestige_before ||
        (rise == riser->prestige_after - riser->prestige_before && r.program < riser->program))
      riser = &r;
  }
  if (riser) out.push_back(OnTheRise{riser->program, riser->prestige_before, riser->prestige_after});
  return out;
}

// Values 10, 12, 11, 12, 15 for 2001 to 2005 give one step: 15 in 2005, over the 12 of 2002. The
// 12 of 2004 only ties and changes nothing.
std::vector<RecordStep> record_progression(std::vector<std::pair<std::int32_t, double>> seasons) {
  std::stable_sort(seasons.begin(), seasons.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RecordStep> steps;
  // The first three seasons only set the opening record, so a step needs at least a fourth.
  if (seasons.size() < 4) return steps;
  std::size_t holder = 0;
  for (std::size_t i = 1; i < 3; ++i)
    if (seasons[i].second > seasons[holder].second) holder = i;
  std::int32_t year = seasons[holder].first;
  double value = seasons[holder].second;
  for (std::size_t i = 3; i < seasons.size(); ++i) {
    if (seasons[i].second > value) {
      steps.push_back(RecordStep{seasons[i].second, seasons[i].first, year, value});
      // The new holder becomes the mark to beat, which links each step to the one before it.
      year = seasons[i].first;
      value = seasons[i].second;
    }
  }
  return steps;
}

}  // namespace quill
