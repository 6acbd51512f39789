/*
 * Writes the sentences of the timeline's stories, from two sources. headline_stories visits each
 * finding of a season with StoryOf, which picks the label and fills the title from the program
 * names and the naming. record_book_stories goes through the saved season bests of each listed
 * statistic and makes one story for every step in which the record moved.
 * merge_record_book_stories then places the second kind inside the first, telling the leading
 * stories by their labels.
 */
#include "app/history/timeline_stories.hpp"

#include <algorithm>
#include <array>
#include <type_traits>
#include <variant>

#include <fmt/core.h>

#include "app/tables/history_seasons.hpp"
#include "common/json/out.hpp"
#include "common/ordinal.hpp"

namespace quill::app {

namespace {

// The statistics whose season bests the season close saves: the stored key and the label of
// the stories.
struct SeasonBestStat {
  std::string_view key;
  std::string_view label;
};
// The key selects the saved bests and the label goes into the title, as in "sets the season
// scoring record". The order here is the order of a year's record stories.
constexpr std::array<SeasonBestStat, 6> kSeasonBestStats = {{
    {"pts", "scoring"},
    {"orb + drb", "rebounding"},
    {"ast", "assist"},
    {"tpm", "three-point"},
    {"stl", "steals"},
    {"blk", "blocks"},
}};

// These labels are constants because the merge compares against three of them; a label spelled
// differently in a story would no longer count as leading.
constexpr std::string_view kRecordBook = "Record book";
constexpr std::string_view kNationalChampion = "National champion";
constexpr std::string_view kWireToWire = "Wire to wire";
constexpr std::string_view kPreseasonNo1 = "Preseason No. 1";

// Filled by position in StoryOf, so the order of the fields matters.
struct ChampionFacts {
  std::uint32_t titles = 1;
  std::uint32_t streak = 1;
  std::uint32_t recent = 1;
  std::optional<std::int32_t> previous_year;  // of the title before this one
};

// The first matching case wins, so a streak hides the five-season count, and that hides the gap
// since the last title. With 4 titles, a streak of 1 and 3 recent ones, the title reads "wins its
// third title in five seasons".
std::string champion_title(std::string_view school, std::int32_t year, const ChampionFacts& f) {
  if (f.streak >= 3) return fmt::format("{} wins a {} straight national title", school, ordinal_word(f.streak));
  if (f.streak == 2) return fmt::format("{} repeats as national champion", school);
  if (f.recent >= 3) return fmt::format("{} wins its {} title in five seasons", school, ordinal_word(f.recent));
  // A title in 2031 after one in 2024 is a gap of 7 and gets "first since 2024"; a gap of 4 falls
  // through to the plain count. Without a previous year the test stops before reading it.
  if (f.previous_year && year - *f.previous_year >= 5)
    return fmt::format("{} wins its {} title, first since {}", school, ordinal_word(f.titles), *f.previous_year);
  if (f.titles < 2) return fmt::format("{} wins the national title", school);
  return fmt::format("{} wins its {} national title", school, ordinal_word(f.titles));
}

// The visitor for a headline item, with one overload per kind of finding; std::visit does not
// compile if a kind has none. It keeps references to the names and the naming, so it must not
// outlive them.
struct StoryOf {
  std::int32_t year;
  const TimelineNames& names;
  const Naming& naming;

  // Returns a reference, so the fallback for an unknown program is a static empty string rather
  // than a temporary.
  const std::string& school(std::int64_t program) const {
    static const std::string none;
    auto it = names.find(program);
    return it == names.end() ? none : it->second.school;
  }
  // The names hold a program's latest season, so this is its latest conference whatever year the
  // story is about.
  const std::string& conference(std::int64_t program) const {
    static const std::string none;
    auto it = names.find(program);
    return it == names.end() ? none : it->second.conference;
  }
  // The story keeps only a view of the label, so pass text that lives as long as the program, such
  // as a literal. Detail and player stay empty for headline stories.
  TimelineStory story(std::string_view label, std::int64_t program, std::string title) const {
    return TimelineStory{label, std::move(title), std::nullopt, program, std::nullopt};
  }

  // No previous year is passed, so the "first since" wording cannot be chosen.
  TimelineStory operator()(const headline::NewChampion& h) const {
    return story(kNationalChampion, h.program,
                 champion_title(school(h.program), year, ChampionFacts{h.titles, h.consecutive, h.last_five, {}}));
  }
  TimelineStory operator()(const headline::RepeatChampion& h) const {
    return story(kNationalChampion, h.program,
                 champion_title(school(h.program), year,
                                ChampionFacts{h.titles, h.consecutive, h.last_five, h.previous_year}));
  }
  TimelineStory operator()(const headline::WireToWire& h) const {
    return story(kWireToWire, h.program, fmt::format("Preseason No. 1 {} finishes the job", school(h.program)));
  }
  TimelineStory operator()(const headline::PreseasonFlop& h) const {
    // Either no finish or a conference finish counts as missing the tournament; any other finish
    // gets the first-weekend wording.
    const bool missed = h.finish == Finish::None || h.finish == Finish::Conference;
    return story(kPreseasonNo1, h.program,
                 missed ? fmt::format("{} misses the tournament", school(h.program))
                        : fmt::format("{} goes out on the first weekend", school(h.program)));
  }
  TimelineStory operator()(const headline::LongShot& h) const {
    std::string title;
    // The title game and the title have wordings of their own; any other finish is told as
    // reaching the round named by naming.final_four.
    if (h.finish == Finish::Finals)
      title = fmt::format("{} reaches the title game from No. {} in the NET", school(h.program), h.net_rank);
    else if (h.finish == Finish::Champion)
      title = fmt::format("{} wins it all from No. {} in the NET", school(h.program), h.net_rank);
    else
      title = fmt::format("{} reaches the {} from No. {} in the NET", school(h.program), naming.final_four, h.net_rank);
    return story("Long shot", h.program, std::move(title));
  }
  TimelineStory operator()(const headline::BackOnTheBigStage& h) const {
    return story("Back on the big stage", h.program,
                 fmt::format("{} reaches the {} for the first time in {} seasons", school(h.program),
                             naming.final_four, h.gap));
  }
  TimelineStory operator()(const headline::DroughtOver& h) const {
    return story("Drought over", h.program,
                 fmt::format("{}, makes the tournament for the first time in {} seasons", school(h.program), h.gap));
  }
  TimelineStory operator()(const headline::ConferenceRun& h) const {
    return story("Conference run", h.program,
                 fmt::format("{} wins a {} straight {} title", school(h.program), ordinal_word(h.run),
                             conference(h.program)));
  }
  TimelineStory operator()(const headline::StreakOver& h) const {
    return story("Streak over", h.program,
                 fmt::format("{} misses the tournament after {} straight trips", school(h.program), h.streak));
  }
  TimelineStory operator()(const headline::BestRecord& h) const {
    return story("Best record", h.program, fmt::format("{} goes {}-{}", school(h.program), h.w, h.l));
  }
  TimelineStory operator()(const headline::OnTheRise& h) const {
    return story("On the rise", h.program,
                 fmt::format("{} climbs from {} to {} prestige", school(h.program), h.prestige_before,
                             h.prestige_after));
  }
};

}  // namespace

std::string ordinal_word(std::uint32_t n) {
  static constexpr std::array<std::string_view, 9> kWords = {"second", "third",   "fourth", "fifth", "sixth",
                                                            "seventh", "eighth", "ninth",  "tenth"};
  // The table starts at 2, hence the offset: 2 reads entry 0 and 10 reads entry 8. Outside that
  // range, 0, 1 and 11 upwards go to ordinal.
  if (n >= 2 && n <= 10) return std::string(kWords[n - 2]);
  return ordinal(n);
}

std::vector<TimelineStory> headline_stories(std::int32_t year, const std::vector<HeadlineItem>& items,
                                            const TimelineNames& names, const Naming& naming) {
  std::vector<TimelineStory> out;
  out.reserve(items.size());
  const StoryOf of{year, names, naming};
  for (const HeadlineItem& item : items) out.push_back(std::visit(of, item));
  return out;
}

Result<std::map<std::int64_t, std::vector<TimelineStory>>, AppError> record_book_stories(db::Connection& c) {
  QUILL_TRY(auto bests, SeasonBests::prepare(c));
  std::map<std::int64_t, std::vector<TimelineStory>> out;
  for (const SeasonBestStat& stat : kSeasonBestStats) {
    QUILL_TRY(auto rows, bests.of_stat(stat.key));
    // The year and value pairs are a separate copy that is moved away below; rows itself stays
    // whole for finding the holder.
    std::vector<std::pair<std::int32_t, double>> marks;
    marks.reserve(rows.size());
    for (const SeasonBestRow& r : rows) marks.emplace_back(static_cast<std::int32_t>(r.year), static_cast<double>(r.value));
    for (const RecordStep& step : record_progression(std::move(marks))) {
      // Leads from a step back to its stored row, which has the player and program. The step's
      // year has to be one of the years passed in, as the result is used without a check for the
      // end.
      const auto row = std::find_if(rows.begin(), rows.end(), [&](const SeasonBestRow& r) { return r.year == step.year; });
      QUILL_TRY(auto holder, bests.holder(row->player_id, row->program_id));
      // The detail casts the old mark to a whole number. A 2031 best of 812 over 790 from 2029
      // gives "record with 812" and "old mark 790, 2029" after the school.
      out[step.year].push_back(TimelineStory{
          kRecordBook,
          fmt::format("{} sets the season {} record with {}", holder.name, stat.label, row->value),
          fmt::format("{} \xc2\xb7 old mark {}, {}", holder.school, static_cast<std::int64_t>(step.previous_value),
                      step.previous_year),
          row->program_id,
          row->player_id,
      });
    }
  }
  return out;
}

void merge_record_book_stories(std::vector<TimelineStory>& headlines, std::vector<TimelineStory> records) {
  // Finds the first story that is not a leading one. Given National champion, Wire to wire and
  // Long shot, the records land before Long shot; if all are leading or there are none, they go at
  // the end.
  const auto lead = std::find_if(headlines.begin(), headlines.end(), [](const TimelineStory& s) {
    return s.label != kNationalChampion && s.label != kWireToWire && s.label != kPreseasonNo1;
  });
  headlines.insert(lead, std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
}

constexpr json::Outs kTimelineStoryOut{
    json::out("label", &TimelineStory::label),
    json::out("title", &TimelineStory::title),
    json::out("detail", &TimelineStory::detail),
    json::out("program_id", &TimelineStory::program_id),
    json::out("player_id", &TimelineStory::player_id)};

void write_json(json::Writer& w, const TimelineStory& story) { kTimelineStoryOut.write(w, story); }

}  // namespace quill::app
