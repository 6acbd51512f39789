#pragma once
// The stories of a season of the league timeline: one line per headline finding of the season
// ("National champion", "Long shot", "Drought over" ...), and "Record book" stories for the
// single-season records the saved season bests set.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/league/headlines.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

struct TimelineStory {
  std::string_view label;  // one of the fixed labels
  std::string title;
  std::optional<std::string> detail;  // record-book stories only
  std::optional<std::int64_t> program_id;
  std::optional<std::int64_t> player_id;  // record-book stories only
  friend bool operator==(const TimelineStory&, const TimelineStory&) = default;
};

// The school and the abbreviation of the conference of a program's latest season.
struct TimelineName {
  std::string school;
  std::string conference;
};
using TimelineNames = std::map<std::int64_t, TimelineName>;

// "second" .. "tenth"; else the number with its suffix ("1st", "11th", "22nd", "111th").
std::string ordinal_word(std::uint32_t n);

// One story per finding, in the findings' order.
std::vector<TimelineStory> headline_stories(std::int32_t year, const std::vector<HeadlineItem>& items,
                                            const TimelineNames& names, const Naming& naming);

// Year -> the record-book stories of the year, statistics in their fixed order.
Result<std::map<std::int64_t, std::vector<TimelineStory>>, AppError> record_book_stories(db::Connection& c);

// The record-book stories go after the season's leading champion and preseason No. 1 stories.
void merge_record_book_stories(std::vector<TimelineStory>& headlines, std::vector<TimelineStory> records);

// {"label", "title", "detail", "program_id", "player_id"}
void write_json(json::Writer& w, const TimelineStory& story);

}  // namespace quill::app
