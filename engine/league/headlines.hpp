/*
 * Carries season rows through grouping to typed headline items, and turns year and value pairs
 * into record steps. Group the rows with group_seasons_by_program before calling
 * history_headlines, which expects each list newest first; the same groups can serve several
 * years. The items hold ids and numbers by value, so they outlive the rows.
 */
#pragma once
// The league timeline's selection rules: the headlines of one season and the record-breaking
// seasons of one statistic. The stories' texts belong to the timeline view.
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "engine/league/enums.hpp"

namespace quill {

// A program's result in one season. An empty rank keeps the program out of the headlines that test
// that rank.
struct HistorySeason {
  std::optional<std::uint32_t> net_rank;
  std::optional<std::uint32_t> preseason_rank;
  std::int64_t program = 0;
  std::int64_t prestige_before = 0;
  std::int64_t prestige_after = 0;
  std::int32_t year = 0;
  std::int32_t w = 0;
  std::int32_t l = 0;
  std::int32_t conf_rank = 0;
  Finish finish = Finish::None;
};

// first_year is meaningful only when any is true.
struct SeasonGroups {
  bool any = false;
  std::int32_t first_year = 0;
  std::map<std::int64_t, std::vector<HistorySeason>> by_program;  // newest first
};

namespace headline {
// All three counts include the season itself, so consecutive is at least 1.
struct NewChampion { std::int64_t program; std::uint32_t titles; std::uint32_t consecutive; std::uint32_t last_five; };
// previous_year is the latest title before this one, however long ago.
struct RepeatChampion {
  std::int64_t program; std::uint32_t titles; std::int32_t previous_year; std::uint32_t consecutive; std::uint32_t last_five;
};
struct WireToWire { std::int64_t program; };
struct PreseasonFlop { std::int64_t program; Finish finish; };
struct LongShot { std::int64_t program; std::uint32_t net_rank; Finish finish; };
// gap counts the years between two appearances, or the recorded history when there was no earlier
// one.
struct BackOnTheBigStage { std::int64_t program; std::int32_t gap; };
struct DroughtOver { std::int64_t program; std::int32_t gap; };
struct ConferenceRun { std::int64_t program; std::uint32_t run; };
// The streak excludes the season that ended it.
struct StreakOver { std::int64_t program; std::uint32_t streak; };
struct BestRecord { std::int64_t program; std::int32_t w; std::int32_t l; };
struct OnTheRise { std::int64_t program; std::int64_t prestige_before; std::int64_t prestige_after; };
}  // namespace headline

using HeadlineItem =
    std::variant<headline::NewChampion, headline::RepeatChampion, headline::WireToWire, headline::PreseasonFlop,
                 headline::LongShot, headline::BackOnTheBigStage, headline::DroughtOver, headline::ConferenceRun,
                 headline::StreakOver, headline::BestRecord, headline::OnTheRise>;

// The previous fields name the record that was beaten and the year it was set.
struct RecordStep {
  double value = 0.0;
  std::int32_t year = 0;
  std::int32_t previous_year = 0;
  double previous_value = 0.0;
  friend bool operator==(const RecordStep&, const RecordStep&) = default;
};

SeasonGroups group_seasons_by_program(const std::vector<HistorySeason>& rows);
std::vector<HeadlineItem> history_headlines(const SeasonGroups& groups, std::int32_t year);
std::vector<RecordStep> record_progression(std::vector<std::pair<std::int32_t, double>> seasons);

}  // namespace quill
