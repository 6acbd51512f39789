#include "app/season/brackets.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/core.h>

#include "app/rules.hpp"
#include "app/tables/schedule.hpp"
#include "common/float_order.hpp"
#include "common/panic.hpp"
#include "engine/league/bracket.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/field.hpp"
#include "engine/league/net.hpp"

namespace quill::app {

namespace {

// Earliest days of the national rounds.
constexpr std::int64_t kFirstFourDay = 113;
constexpr std::int64_t kRegionDay = 115;
constexpr std::int64_t kFinalFourDay = 131;
constexpr std::size_t kRegionCount = 4;
constexpr std::size_t kLinesPerSeed = 4;
// A play-in bracket's number: region x 100 + seed line.
constexpr std::int64_t kFirstFourBase = 100;

// The region (0-3) of the i-th entry of the field: the seed lines are dealt in a snake, so
// region 1 takes the 1st, 8th, 9th and 16th best.
std::size_t snake_region(std::size_t i) {
  const std::size_t across = i % kRegionCount;
  return (i / kRegionCount) % 2 == 0 ? across : kRegionCount - 1 - across;
}

double win_share(std::uint32_t won, std::uint32_t lost) {
  const std::uint64_t games = std::uint64_t{won} + lost;
  return games == 0 ? 0.0 : static_cast<double>(won) / static_cast<double>(games);
}

Result<Stage, AppError> bracket_stage(const BracketRow& b) {
  const std::optional<Stage> stage = parse_stage(b.stage);
  if (!stage || *stage == Stage::Regular) {
    return unexpected(AppError::damaged(fmt::format("bracket {} has the stage '{}'", b.id, b.stage)));
  }
  return *stage;
}

// The rounds of a bracket of n teams: log2 of n rounded up to a power of two.
std::size_t round_count(std::size_t n) {
  std::size_t rounds = 0;
  while ((std::size_t{1} << rounds) < n) ++rounds;
  return rounds;
}

// Pass A for one undecided bracket: true when it scheduled games or found its champion.
Result<bool, AppError> move_bracket(db::Connection& c, std::int64_t year, const BracketRow& b, Stage stage) {
  QUILL_TRY(const auto seeds, load_bracket_seeds(c, b.id));
  if (seeds.empty()) return false;  // nobody to play: nothing can happen
  std::optional<std::int64_t> champion;
  if (seeds.size() == 1) {
    champion = seeds.front();
  } else {
    QUILL_TRY(const auto games, load_bracket_games(c, b.id));
    const auto offsets = stage_round_days(stage, round_count(seeds.size()));
    const BracketStep step = build_bracket(seeds, games, offsets);
    if (step.state == BracketState::InProgress) return false;
    if (step.state == BracketState::NextGames) {
      std::vector<NewBracketGame> rows;
      rows.reserve(step.games.size());
      for (const NextGame& g : step.games) {
        rows.push_back({std::int64_t{b.first_day} + g.day, g.slot, g.high, g.low});
      }
      QUILL_TRY(insert_bracket_games(c, year, stage, b.id, rows));
      return true;
    }
    champion = step.champion;
  }
  QUILL_TRY(set_bracket_champion(c, b.id, *champion));
  if (stage == Stage::FirstFour) {
    QUILL_TRY(seat_first_four_winner(c, year, b.number / kFirstFourBase, b.number % kFirstFourBase, *champion));
  }
  return true;
}

// Pass A: progress inside the year's undecided brackets, regions waiting for the play-ins.
Result<bool, AppError> move_brackets(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const auto brackets, load_year_brackets(c, year));
  bool first_four_pending = false;
  for (const BracketRow& b : brackets) first_four_pending |= b.stage == "first_four" && !b.champion_id;
  bool changed = false;
  for (const BracketRow& b : brackets) {
    if (b.champion_id) continue;
    QUILL_TRY(const auto stage, bracket_stage(b));
    if (stage == Stage::Region && first_four_pending) continue;
    QUILL_TRY(const auto moved, move_bracket(c, year, b, stage));
    changed |= moved;
  }
  return changed;
}

// The final four from the champions of the regions, once all are decided.
Result<bool, AppError> build_final_four(db::Connection& c, std::int64_t year, const std::vector<BracketRow>& brackets) {
  std::vector<std::pair<std::int64_t, std::int64_t>> regions;  // (number, champion)
  for (const BracketRow& b : brackets) {
    if (b.stage == "final_four") return false;
    if (b.stage != "region") continue;
    if (!b.champion_id) return false;
    regions.emplace_back(b.number, *b.champion_id);
  }
  std::stable_sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::int64_t> teams;
  for (const auto& region : regions) teams.push_back(region.second);
  QUILL_TRY(const auto last, last_game_day(c, year));
  const auto first_day = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{last} + 3, kFinalFourDay));
  QUILL_TRY(insert_bracket(c, year, Stage::FinalFour, 1, first_day, teams));
  return true;
}

// The automatic qualifiers, ascending by id; none while a conference tournament is undecided.
std::optional<std::vector<std::int64_t>> automatic_qualifiers(const std::vector<ConferenceMembers>& ranking,
                                                              const std::vector<BracketRow>& brackets) {
  std::vector<std::int64_t> out;
  for (const ConferenceMembers& conference : ranking) {
    const auto bracket = std::find_if(brackets.begin(), brackets.end(), [&](const BracketRow& b) {
      return b.stage == "conference" && b.number == conference.conference_id;
    });
    if (bracket == brackets.end()) {
      out.push_back(conference.programs.front());
    } else if (bracket->champion_id) {
      out.push_back(*bracket->champion_id);
    } else {
      return std::nullopt;
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The national tournament: the field, its play-in brackets and the four regions.
Result<bool, AppError> build_national_tournament(db::Connection& c, std::int64_t year,
                                                const std::vector<BracketRow>& brackets) {
  // Nothing can be built while a conference tournament is open; asked first, so that the days
  // of the conference tournaments cost no NET computation.
  if (std::any_of(brackets.begin(), brackets.end(),
                  [](const BracketRow& b) { return b.stage == "conference" && !b.champion_id; }))
    return false;
  // 1. results, NET and the conference ranking
  QUILL_TRY(const auto results, load_season_results(c, year));
  const auto net = net_by_program(results.games);
  QUILL_TRY(const auto ranking, rank_conference_members(c, results.records, net));
  // 2. and 3. the automatic qualifiers
  auto qualifiers = automatic_qualifiers(ranking, brackets);
  if (!qualifiers) return false;
  QUILL_TRY(const auto rules, load_league_rules(c));
  if (!rules.automatic_bids) qualifiers->clear();
  // 4. and 5. the field and its play-ins
  const auto field = choose_tournament_field(*qualifiers, net, static_cast<std::size_t>(rules.field));
  if (field.empty()) return false;
  FirstFourSplit split = split_first_four(field, *qualifiers);
  // 6. and 7. the play-in brackets, two a day, their better team holding the open line
  QUILL_TRY(const auto last, last_game_day(c, year));
  const std::int64_t play_in_day = std::max<std::int64_t>(std::int64_t{last} + 1, kFirstFourDay);
  for (std::size_t k = 0; k < split.play_ins.size(); ++k) {
    const PlayIn& pair = split.play_ins[k];
    const auto seed = static_cast<std::int64_t>(pair.entry / kLinesPerSeed + 1);
    const auto region = static_cast<std::int64_t>(snake_region(pair.entry));
    split.entries[pair.entry] = pair.first;
    const std::int64_t teams[] = {pair.first, pair.second};
    const auto day = static_cast<std::int32_t>(play_in_day + static_cast<std::int64_t>(k / 2));
    QUILL_TRY(insert_bracket(c, year, Stage::FirstFour, (region + 1) * kFirstFourBase + seed, day, teams));
  }
  // 8. the lines dealt into the regions
  std::vector<std::int64_t> regions[kRegionCount];
  for (std::size_t i = 0; i < split.entries.size(); ++i) {
    if (!split.entries[i]) panic("a line of the national field was left open");
    regions[snake_region(i)].push_back(*split.entries[i]);
  }
  // 9. regions 1 and 2 on day D, 3 and 4 a day later; a field too small for four regions
  // gets the regions it fills
  const std::int64_t d =
      std::max<std::int64_t>(std::int64_t{last} + 1 + (split.play_ins.empty() ? 0 : 2), kRegionDay);
  for (std::size_t i = 0; i < kRegionCount; ++i) {
    const auto& teams = regions[i];
    const auto number = static_cast<std::int64_t>(i + 1);
    if (teams.empty()) continue;
    const auto first_day = static_cast<std::int32_t>(d + (number <= 2 ? 0 : 1));
    QUILL_TRY(insert_bracket(c, year, Stage::Region, number, first_day, teams));
  }
  return true;
}

// Pass B: the brackets that can now be created.
Result<bool, AppError> create_brackets(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const auto brackets, load_year_brackets(c, year));
  const bool has_regions =
      std::any_of(brackets.begin(), brackets.end(), [](const BracketRow& b) { return b.stage == "region"; });
  if (has_regions) return build_final_four(c, year, brackets);
  return build_national_tournament(c, year, brackets);
}

}  // namespace

Result<std::vector<ConferenceMembers>, AppError> rank_conference_members(db::Connection& c,
                                                                          const std::map<std::int64_t, TeamRecord>& records,
                                                                          const std::map<std::int64_t, double>& net) {
  QUILL_TRY(auto conferences, load_conference_members(c));
  QUILL_TRY(const auto rules, load_league_rules(c));
  const bool by_overall = rules.promotion == 0;
  const auto record = [&](std::int64_t id) {
    const auto it = records.find(id);
    return it == records.end() ? TeamRecord{} : it->second;
  };
  const auto rating = [&](std::int64_t id) {
    const auto it = net.find(id);
    return it == net.end() ? 0.0 : it->second;
  };
  for (ConferenceMembers& conference : conferences) {
    std::stable_sort(conference.programs.begin(), conference.programs.end(), [&](std::int64_t a, std::int64_t b) {
      const TeamRecord ra = record(a), rb = record(b);
      if (int cmp = total_cmp(win_share(ra.conf_w, ra.conf_l), win_share(rb.conf_w, rb.conf_l)); cmp != 0)
        return cmp > 0;
      if (by_overall) {
        if (int cmp = total_cmp(win_share(ra.w, ra.l), win_share(rb.w, rb.l)); cmp != 0) return cmp > 0;
      }
      if (int cmp = total_cmp(rating(a), rating(b)); cmp != 0) return cmp > 0;
      return a < b;
    });
  }
  return conferences;
}

Result<void, AppError> advance_brackets(db::Connection& c, const GameRow& game) {
  if (game.phase != Phase::Postseason) return {};
  for (;;) {
    QUILL_TRY(const auto moved, move_brackets(c, game.year));
    QUILL_TRY(const auto created, create_brackets(c, game.year));
    if (!moved && !created) return {};
  }
}

}  // namespace quill::app
