#pragma once
// The league timeline: for every closed season, newest first, the national champion and the
// runner-up with the title game's score, the national semifinalists, the NET and preseason
// No. 1s, the national player awards and the season's stories. Built anew from the saved
// history on every call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/args.hpp"
#include "app/history/awards.hpp"
#include "app/history/timeline_stories.hpp"
#include "app/save_call.hpp"
#include "app/tables/history_seasons.hpp"

namespace quill::app {

// One program's season as the history screens show it.
struct TeamSeasonEntry {
  std::int64_t program_id = 0;
  std::string school;
  std::string conference;  // the abbreviation of the season's conference
  std::uint32_t w = 0;
  std::uint32_t l = 0;
  std::uint32_t conf_w = 0;
  std::uint32_t conf_l = 0;
  std::optional<std::uint32_t> net_rank;
  Finish finish = Finish::None;
};
TeamSeasonEntry team_season_entry(const HistorySeasonRow& s);

// {"program_id", "school", "conference", "w", "l", "conf_w", "conf_l", "net_rank", "finish"}
void write_json(json::Writer& w, const TeamSeasonEntry& entry);

struct TimelineYear {
  std::int64_t year = 0;
  std::optional<TeamSeasonEntry> champion;
  std::optional<TeamSeasonEntry> runner_up;
  std::optional<std::string> final_score;  // "78-71", the winner's points first
  std::vector<TeamSeasonEntry> final_four;
  std::optional<TeamSeasonEntry> net_top;
  std::optional<TeamSeasonEntry> preseason_top;
  std::vector<AwardEntry> awards;
  std::vector<TimelineStory> stories;
};

// Newest season first; empty before the first season closes. `current_year` is the game row's.
Result<std::vector<TimelineYear>, AppError> build_league_timeline(db::Connection& c, std::int64_t current_year);

Result<Json, AppError> history_timeline(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
