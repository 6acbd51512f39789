// The legends' lookups of every stored season line: a program's season result by program and
// year, whether the ids are compact enough for a table or not, and a cursor through the awards
// of each player's season that answers as a plain search would, in whatever order it is asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/legends/season_lookups.hpp"

namespace quill::app {
namespace {

SeasonFinishRow finish_row(std::int64_t program, std::int64_t year, std::string finish, std::int64_t conference) {
  return SeasonFinishRow{program, year, std::move(finish), conference % 2 == 0, conference};
}

TEST(SeasonResults, FindsEachProgramsSeasonWhetherTheIdsAreCompactOrNot) {
  constexpr std::int64_t kFar = std::int64_t{1} << 40;
  struct Case {
    const char* name;
    std::int64_t second_program;  // the programs are 3 and this one
  };
  for (const Case& c : {Case{"compact", 7}, Case{"far apart", kFar}}) {
    SCOPED_TRACE(c.name);
    const std::vector<SeasonFinishRow> rows = {
        finish_row(3, 2030, "champion", 10),     finish_row(c.second_program, 2030, "first_round", 11),
        finish_row(3, 2032, "none", 12),         finish_row(3, 2030, "final_four", 13),  // the pair again: the first holds
        finish_row(c.second_program, 2031, "not a finish", 14),
    };
    const SeasonResults results(rows);
    struct Ask {
      std::int64_t program, year;
      std::optional<std::int64_t> conference;  // none: not found
      Finish finish;
    };
    const Ask asks[] = {
        {3, 2030, 10, Finish::Champion},
        {c.second_program, 2030, 11, Finish::FirstRound},
        {3, 2032, 12, Finish::None},
        {c.second_program, 2031, 14, Finish::None},  // a finish not known counts as none
        {3, 2031, std::nullopt, Finish::None},       // a year between
        {5, 2030, std::nullopt, Finish::None},       // a program between
        {3, 2029, std::nullopt, Finish::None},
        {3, 2033, std::nullopt, Finish::None},
        {2, 2030, std::nullopt, Finish::None},
        {c.second_program + 1, 2030, std::nullopt, Finish::None},
        {-3, 2030, std::nullopt, Finish::None},
        {std::numeric_limits<std::int64_t>::max(), 2030, std::nullopt, Finish::None},
        {3, std::numeric_limits<std::int64_t>::min(), std::nullopt, Finish::None},
    };
    for (const Ask& a : asks) {
      const SeasonResult* found = results.find(a.program, a.year);
      ASSERT_EQ(found != nullptr, a.conference.has_value()) << a.program << " " << a.year;
      if (!found) continue;
      EXPECT_EQ(found->conference, *a.conference);
      EXPECT_EQ(found->conference_champion, *a.conference % 2 == 0);
      EXPECT_EQ(found->finish, a.finish);
    }
  }
  EXPECT_EQ(SeasonResults({}).find(0, 0), nullptr);
}

TEST(AwardsCursor, AnswersAsASearchWouldInAnyOrderAsked) {
  // awards of players 1..40 in some years, two teams a season for some, rows out of order
  std::vector<AwardHolderRow> holders;
  for (std::int64_t player = 40; player >= 1; --player) {
    if (player % 3 == 0) continue;  // seasons without awards between
    const std::int64_t year = 2030 + player % 4;
    holders.push_back(AwardHolderRow{player, year, player % 5, "player_of_year", true, 1});
    if (player % 2 == 0) holders.push_back(AwardHolderRow{player, year, player % 5, "sixth_man", false, 2});
    if (player % 7 == 0) holders.push_back(AwardHolderRow{player, year, player % 5, "no such award", false, 1});
  }
  std::vector<SeasonAwards> seasons = awards_by_season(holders);

  // the plain search: each season's awards in row order, the kinds not known left out
  std::map<SeasonKey, std::vector<std::pair<AwardKind, std::uint8_t>>> want;
  for (const AwardHolderRow& a : holders) {
    if (const auto kind = parse_award_kind(a.kind)) want[{a.player_id, a.year, a.program_id}].emplace_back(*kind, a.team);
  }
  ASSERT_EQ(seasons.size(), want.size());

  // in order, with misses between and past both ends; then back, far on and back again
  std::vector<SeasonKey> asks;
  for (std::int64_t player = 0; player <= 42; ++player) {
    for (std::int64_t year = 2029; year <= 2034; ++year) asks.push_back({player, year, player % 5});
  }
  for (const SeasonKey& k : {SeasonKey{20, 2030, 0}, SeasonKey{2, 2032, 2}, SeasonKey{38, 2032, 3},
                            SeasonKey{38, 2032, 2}, SeasonKey{1, 2031, 1}, SeasonKey{0, 0, 0}, SeasonKey{99, 0, 0}})
    asks.push_back(k);
  AwardsCursor cursor(seasons);
  std::size_t found = 0;
  for (const SeasonKey& key : asks) {
    const std::vector<LegacyAward>* awards = cursor.find(key);
    const auto w = want.find(key);
    ASSERT_EQ(awards != nullptr, w != want.end()) << std::get<0>(key) << " " << std::get<1>(key);
    if (!awards) continue;
    ++found;
    ASSERT_EQ(awards->size(), w->second.size());
    for (std::size_t i = 0; i < awards->size(); ++i) {
      EXPECT_EQ((*awards)[i].kind, w->second[i].first);
      EXPECT_EQ((*awards)[i].team, w->second[i].second);
    }
  }
  EXPECT_GE(found, want.size());
}

}  // namespace
}  // namespace quill::app
