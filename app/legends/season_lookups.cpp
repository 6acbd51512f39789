/*
 * Answers two lookups by key without hashing: a program's result in a year, and the awards of a
 * player's season. SeasonResults chooses its storage once, at construction, and find follows that
 * choice by whether the table is empty. awards_by_season groups award rows into sorted seasons,
 * and AwardsCursor walks that list, remembering its place between calls. The cursor relies on that
 * sort order and keeps only a reference, so the list must outlive it and stay sorted.
 */
#include "app/legends/season_lookups.hpp"

#include <algorithm>

namespace quill::app {
namespace {

SeasonResult result_of(const SeasonFinishRow& r) {
  return SeasonResult{r.conference_id, r.conference_champion, parse_finish(r.finish).value_or(Finish::None)};
}

// How far apart ids are, as a count of slots.
std::uint64_t span_of(std::int64_t first, std::int64_t last) {
  // Counts both ends, so 5 to 9 gives 5. Subtracting unsigned avoids signed overflow for ids far
  // apart.
  return static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(first) + 1;
}

}  // namespace

SeasonResults::SeasonResults(const std::vector<SeasonFinishRow>& rows) {
  if (rows.empty()) return;
  const auto [pmin, pmax] = std::minmax_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.program_id < b.program_id;
  });
  const auto [ymin, ymax] =
      std::minmax_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.year < b.year; });
  const std::uint64_t programs = span_of(pmin->program_id, pmax->program_id);
  const std::uint64_t years = span_of(ymin->year, ymax->year);
  // a table no more than a few times the rows' own room (each factor checked first, so that
  // the product cannot wrap)
  const std::uint64_t room = 4 * static_cast<std::uint64_t>(rows.size()) + 1024;
  // With 1000 rows the room is 5024 slots: 130 programs over 10 years need 1300 and get the table,
  // while ids spread over 6000 go to the sorted rows.
  if (programs <= room && years <= room && programs * years <= room) {
    first_program_ = pmin->program_id;
    first_year_ = ymin->year;
    years_ = years;
    table_.resize(static_cast<std::size_t>(programs * years));
    for (const SeasonFinishRow& r : rows) {
      // One block of years per program: with first program 100, first year 2020 and 10 years,
      // program 102 in 2023 lands at 2 * 10 + 3 = 23.
      const std::uint64_t at = (span_of(first_program_, r.program_id) - 1) * years_ + (span_of(first_year_, r.year) - 1);
      if (!table_[at]) table_[at] = result_of(r);
    }
    return;
  }
  sorted_.reserve(rows.size());
  for (const SeasonFinishRow& r : rows) sorted_.push_back(Keyed{r.program_id, r.year, result_of(r)});
  // The stable sort keeps rows of one pair in input order, so the lower bound finds the first of
  // them, just as the table keeps the first.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const Keyed& a, const Keyed& b) { return std::tie(a.program, a.year) < std::tie(b.program, b.year); });
}

const SeasonResult* SeasonResults::find(std::int64_t program, std::int64_t year) const {
  if (!table_.empty()) {
    if (program < first_program_ || year < first_year_) return nullptr;
    const std::uint64_t p = span_of(first_program_, program) - 1;
    const std::uint64_t y = span_of(first_year_, year) - 1;
    // The year needs its own check: one past the last year would otherwise read the next program's
    // block.
    if (y >= years_ || p >= table_.size() / years_) return nullptr;
    const std::optional<SeasonResult>& at = table_[p * years_ + y];
    return at ? &*at : nullptr;
  }
  const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), std::make_pair(program, year),
                                   [](const Keyed& a, const std::pair<std::int64_t, std::int64_t>& k) {
                                     return std::make_pair(a.program, a.year) < k;
                                   });
  return at != sorted_.end() && at->program == program && at->year == year ? &at->result : nullptr;
}

std::vector<SeasonAwards> awards_by_season(const std::vector<AwardHolderRow>& holders) {
  std::vector<std::pair<SeasonKey, LegacyAward>> rows;
  rows.reserve(holders.size());
  for (const AwardHolderRow& a : holders) {
    const auto kind = parse_award_kind(a.kind);
    if (!kind) continue;
    // The team number is clamped before narrowing, so 300 becomes 255 and -1 becomes 0 instead of
    // wrapping.
    rows.emplace_back(SeasonKey{a.player_id, a.year, a.program_id},
                      LegacyAward{a.national, *kind, static_cast<std::uint8_t>(std::clamp<std::int64_t>(a.team, 0, 255))});
  }
  // Grouping below compares only with the last season, so equal keys must be adjacent; stability
  // keeps their awards in row order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SeasonAwards> out;
  for (const auto& [key, award] : rows) {
    if (out.empty() || out.back().key != key) out.push_back(SeasonAwards{key, {}});
    out.back().awards.push_back(award);
  }
  return out;
}

std::vector<LegacyAward>* AwardsCursor::find(const SeasonKey& key) {
  constexpr int kMostSteps = 8;
  const std::size_t n = seasons_.size();
  for (int steps = 0; at_ < n && seasons_[at_].key < key && steps < kMostSteps; ++steps) ++at_;
  // placed when the season before is below the key and this one not
  const bool placed = (at_ == n || !(seasons_[at_].key < key)) && (at_ == 0 || seasons_[at_ - 1].key < key);
  if (!placed) {
    // Reached when the key lies behind the cursor or more than eight seasons ahead. A miss also
    // leaves the cursor at the key's place, ready for the next line.
    at_ = static_cast<std::size_t>(std::lower_bound(seasons_.begin(), seasons_.end(), key,
                                                    [](const SeasonAwards& s, const SeasonKey& k) { return s.key < k; }) -
                                   seasons_.begin());
  }
  return at_ < n && seasons_[at_].key == key ? &seasons_[at_].awards : nullptr;
}

}  // namespace quill::app
