// The season preview's figures from plain inputs, without a save: ranks that let a program
// within the tolerance share the better place, the conference table's order and pick, the
// schedule in series, the win shares that return and who left, and the rotation's slots.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/odds/preview_model.hpp"

namespace quill::app {
namespace {

constexpr std::int64_t kUser = 1;

UnitProfile flat(double v) { return UnitProfile{v, v, v, v}; }

// Four programs: the user's (1) and two others in BIG, one in SUN, and a program in no
// conference; 3 is the conference's weakest, 4 the league's strongest.
PreviewInputs league() {
  PreviewInputs in;
  in.year = 2030;
  in.program_id = kUser;
  in.units = {{1, flat(50.0)}, {2, flat(50.0)}, {3, flat(40.0)}, {4, flat(70.0)}, {5, flat(30.0)}};
  in.programs = {{1, "Able", "BIG"}, {2, "Baker", "BIG"}, {3, "Cole", "BIG"}, {4, "Dale", "SUN"}, {5, "Eton", std::nullopt}};
  for (std::int64_t program = 1; program <= 5; ++program) in.outlooks.emplace(program, TeamOdds{});
  return in;
}

TEST(PreviewModel, OnlyAProgramBetterByMoreThanTheToleranceTakesAPlace) {
  struct Case {
    const char* what;
    double offense_of_2;  // program 2's offense; the user's is 50
    std::uint32_t power_rank, offense_national, offense_conference;
  };
  const std::vector<Case> cases = {
      {"equal", 50.0, 2, 2, 1},
      {"better within the tolerance", 50.0 + 5e-10, 2, 2, 1},
      {"better by more", 50.0 + 1e-6, 3, 3, 2},
      {"worse", 49.0, 2, 2, 1},
  };
  for (const Case& c : cases) {
    PreviewInputs in = league();
    in.units[2].offense = c.offense_of_2;
    const SeasonPreview p = season_preview_of(in);
    EXPECT_EQ(p.power_rank, c.power_rank) << c.what;
    ASSERT_EQ(p.units.size(), 4u);
    EXPECT_EQ(p.units[0].national, c.offense_national) << c.what;
    EXPECT_EQ(p.units[0].conference, c.offense_conference) << c.what;
    EXPECT_EQ(p.units[1].national, 2u) << c.what << ": the defense is untouched";
  }
}

// The program power adds the four weighted units from offense to bench before it divides:
// for these units the sum taken from the bench up rounds to another last bit.
TEST(PreviewModel, PowerAddsTheWeightedUnitsInTheirOrder) {
  PreviewInputs in = league();
  in.units[kUser] = UnitProfile{35.4, 63.9, 60.6, 40.2};
  const SeasonPreview p = season_preview_of(in);
  EXPECT_EQ(p.power, 50.327626459143964);
  EXPECT_NE(p.power, (0.007 * 40.2 + 0.074 * 60.6 + 0.068 * 63.9 + 0.108 * 35.4) / 0.257);
  EXPECT_EQ(p.conference_table[0].power, p.power) << "the conference's strongest";
}

TEST(PreviewModel, ConferenceTableByProjectedShareThenPowerAndThePick) {
  PreviewInputs in = league();
  in.units[2] = flat(55.0);
  const auto record = [&](std::int64_t program, double wins, double losses) {
    in.outlooks[program].conf_wins = wins;
    in.outlooks[program].conf_losses = losses;
  };
  record(1, 10, 8);
  record(2, 5, 4);  // the same share, more power
  record(3, 12, 6);
  record(4, 18, 0);  // another conference
  in.poll = {{4, 3, "SUN", {}}, {3, 9, "BIG", {}}, {2, 26, "BIG", {}}};
  SeasonPreview p = season_preview_of(in);
  std::vector<std::int64_t> order;
  for (const ConferenceTableRow& r : p.conference_table) order.push_back(r.program_id);
  EXPECT_EQ(order, (std::vector<std::int64_t>{3, 2, 1}));
  EXPECT_EQ(p.conf_size, 3u);
  EXPECT_EQ(p.conference_table[0].poll_rank, std::optional<std::uint32_t>(9));
  EXPECT_EQ(p.conference_table[1].poll_rank, std::nullopt) << "26th is not a top-25 rank";
  EXPECT_EQ(p.poll_rank, std::nullopt);
  EXPECT_EQ(p.conf_poll_rank, 3u) << "unranked: behind every poll row of the conference";
  in.poll.push_back({kUser, 12, "BIG", {}});
  p = season_preview_of(in);
  EXPECT_EQ(p.poll_rank, std::optional<std::uint32_t>(12));
  EXPECT_EQ(p.conf_poll_rank, 2u) << "behind the 9th only";
}

SideGame game(std::int32_t week, const char* day, std::int64_t opponent, bool home, bool neutral = false,
              std::optional<std::uint32_t> ours = std::nullopt, std::optional<std::uint32_t> theirs = std::nullopt) {
  return SideGame{week, day, opponent, "Opp", home, neutral, true, ours, theirs};
}

TEST(PreviewModel, ScheduleSeriesJoinTheSameOpponentWeekAndFloor) {
  PreviewInputs in = league();
  in.poll = {{4, 3, "SUN", {}}, {2, 26, "BIG", {}}};
  in.schedule = {game(1, "Mon", 2, true, false, 70, 60), game(1, "Wed", 2, true), game(1, "Sat", 2, false),
                 game(2, "Tue", 4, false, true, 50, 60), game(2, "Thu", 4, false, true, 61, 60),
                 game(3, "Mon", 3, false)};
  const SeasonPreview p = season_preview_of(in);
  struct Series {
    std::int64_t opponent;
    std::vector<std::string> days;
    std::optional<WinLossRecord> record;
    std::optional<std::uint32_t> poll_rank;
  };
  const std::vector<Series> expected = {{2, {"Mon", "Wed"}, WinLossRecord{1, 0}, std::nullopt},
                                        {2, {"Sat"}, std::nullopt, std::nullopt},
                                        {4, {"Tue", "Thu"}, WinLossRecord{1, 1}, 3},
                                        {3, {"Mon"}, std::nullopt, std::nullopt}};
  ASSERT_EQ(p.schedule.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.schedule[i].opponent_id, expected[i].opponent);
    EXPECT_EQ(p.schedule[i].days, expected[i].days);
    EXPECT_EQ(p.schedule[i].record, expected[i].record);
    EXPECT_EQ(p.schedule[i].poll_rank, expected[i].poll_rank);
    EXPECT_DOUBLE_EQ(p.schedule[i].win_prob * static_cast<double>(expected[i].days.size()), p.schedule[i].expected_wins);
  }
  EXPECT_DOUBLE_EQ(p.schedule[0].win_prob, win_probability(50.0, 50.0, true, false));
  EXPECT_DOUBLE_EQ(p.schedule[1].win_prob, 1.0 - p.schedule[0].win_prob) << "the same floor seen from the other side";
  EXPECT_EQ(p.home_games, 2u);
  EXPECT_EQ(p.away_games, 2u) << "the neutral floor counts as neither";
  EXPECT_EQ(p.ranked_series, 1u);
}

TEST(PreviewModel, TheToughestScheduleRanksFirst) {
  PreviewInputs in = league();
  // The user meets 4 twice (power 70), 2 meets 3 (40) and 5 (30); 3 meets 2 and 4.
  in.games = {{1, 4}, {4, 1}, {2, 3}, {5, 2}, {3, 4}};
  EXPECT_EQ(season_preview_of(in).sos_rank, 1u);
  in.games = {{1, 5}, {2, 4}, {3, 4}};
  EXPECT_EQ(season_preview_of(in).sos_rank, 5u) << "every other schedule is tougher";
}

Player player(std::int64_t id, Position listed, std::int32_t height, double rating) {
  Player p;
  p.id = id;
  p.listed = listed;
  p.height = height;
  p.ratings.fill(rating);
  return p;
}

// Seven players: starters 11 to 15 at PG .. C, 16 and 17 on the bench, 17 with no minutes.
void seven_on_the_roster(PreviewInputs& in) {
  const std::array<const char*, 7> classes = {"SR", "JR", "SO", "FR", "IN", "SO", "FR"};
  const std::array<std::int32_t, 5> heights = {75, 77, 79, 81, 83};
  for (std::int64_t i = 0; i < 7; ++i) {
    const Position listed = kPositions[static_cast<std::size_t>(i % 5)];
    in.roster.push_back(RosterMember{11 + i, "Player " + std::to_string(11 + i), classes[static_cast<std::size_t>(i)], listed});
    in.players.push_back(player(11 + i, listed, heights[static_cast<std::size_t>(i % 5)], 60.0 + static_cast<double>(i)));
    in.card.order.push_back(11 + i);
  }
  in.card.minutes = {36, 34, 32, 30, 28, 20, 0};
}

TEST(PreviewModel, WinSharesThatReturnCountNoShareBelowZero) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::int64_t, double>> lines;  // player, ws; 11 .. 17 are on the roster
    std::optional<double> ws_returning;
    std::vector<std::int64_t> departures;
  };
  const std::vector<Case> cases = {
      {"three of eight return", {{11, 3.0}, {21, 2.5}, {23, -1.0}, {22, 2.5}}, 0.375, {21, 22, 23}},
      {"half a win share is too little to tell", {{11, 0.3}, {21, 0.2}}, std::nullopt, {21}},
      {"a negative share on the roster is none", {{11, -2.0}, {21, 1.0}}, 0.0, {21}},
      {"everyone is back", {{11, 1.0}, {12, 0.0}}, 1.0, {}},
  };
  for (const Case& c : cases) {
    PreviewInputs in = league();
    seven_on_the_roster(in);
    for (const auto& [id, ws] : c.lines) {
      StatTotals t;
      t.g = 4;
      t.pts = 50;
      t.orb = 3;
      t.drb = 7;
      t.ast = 10;
      in.lines.push_back(LastSeasonLine{id, t, ws});
      if (id > 20) in.former.emplace(id, FormerPlayer{"Gone " + std::to_string(id), Position::SG, in.year - 5, {}});
    }
    const SeasonPreview p = season_preview_of(in);
    EXPECT_EQ(p.ws_returning, c.ws_returning) << c.what;
    std::vector<std::int64_t> departed;
    for (const PreviewPlayer& d : p.departures) departed.push_back(d.id);
    EXPECT_EQ(departed, c.departures) << c.what << ": by win shares, equal shares by id";
    for (const PreviewPlayer& d : p.departures) {
      EXPECT_EQ(d.class_label, "SR") << c.what << ": his class of last season";
      EXPECT_EQ(d.line, "12.5 PPG \u00b7 2.5 RPG \u00b7 2.5 APG") << c.what;
    }
  }
}

TEST(PreviewModel, RotationSlotsAndTheLinesOfPlayersWithoutOne) {
  PreviewInputs in = league();
  seven_on_the_roster(in);
  StatTotals none;
  in.lines.push_back(LastSeasonLine{11, none, 1.5});
  const SeasonPreview p = season_preview_of(in);
  ASSERT_EQ(p.lineup.size(), 5u);
  const std::array<const char*, 5> slots = {"PG", "SG", "SF", "PF", "C"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(p.lineup[i].slot, slots[i]);
    EXPECT_EQ(p.lineup[i].player.position, kPositions[i]);
    EXPECT_EQ(p.lineup[i].player.ovr, 60 + static_cast<std::int32_t>(i)) << "at his own position and height band";
  }
  EXPECT_EQ(p.lineup[0].player.line, "0.0 PPG \u00b7 0.0 RPG \u00b7 0.0 APG") << "a line of no games";
  EXPECT_EQ(p.lineup[0].player.ws, std::optional<double>(1.5));
  EXPECT_EQ(p.lineup[1].player.line, "Did not play");
  EXPECT_EQ(p.lineup[3].player.line, "Freshman");
  EXPECT_EQ(p.lineup[3].player.ws, std::nullopt);
  ASSERT_EQ(p.bench.size(), 1u) << "the seventh man has no minutes";
  EXPECT_EQ(p.bench[0].slot, "6th");
  EXPECT_EQ(p.bench[0].player.id, 16);
  EXPECT_EQ(p.bench[0].player.position, Position::PG);
  EXPECT_EQ(p.returning, 4u) << "neither the freshmen nor the incoming player";
}

}  // namespace
}  // namespace quill::app
