#include "app/views/brackets_view.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "engine/league/bracket.hpp"

namespace quill::app {
namespace {

constexpr std::array<std::string_view, 4> kRegionNames = {"East", "West", "South", "Midwest"};

// Region n (1 to 4); any other number names no region.
std::string_view region_name(std::int64_t n) {
  const std::int64_t index = std::max<std::int64_t>(n - 1, 0);
  return index < static_cast<std::int64_t>(kRegionNames.size()) ? kRegionNames[static_cast<std::size_t>(index)]
                                                                 : std::string_view{};
}

// A play-in bracket's number is region × 100 + the seed line its winner takes.
std::int64_t play_in_line(std::int64_t number) { return number % 100; }

std::string bracket_name(const BracketViewRow& b, const Naming& naming) {
  if (b.stage == "conference") return fmt::format("{} Tournament", b.abbrev.value_or(""));
  if (b.stage == "region") return fmt::format("{} Region", region_name(b.number));
  if (b.stage == "first_four") {
    const std::int64_t region = std::max<std::int64_t>(b.number / 100, 1);
    return fmt::format("{} \u00b7 {} {}", naming.first_four, region_name(region), play_in_line(b.number));
  }
  return naming.final_four;
}

struct Record {
  std::uint32_t w = 0;
  std::uint32_t l = 0;
};

// Equal scores lose for both sides; a game without both scores counts for nobody.
Record record_of(std::int64_t program_id, const std::vector<BracketGameLine>& games) {
  Record r;
  for (const BracketGameLine& g : games) {
    if (!g.home_pts || !g.away_pts) continue;
    bool won = false;
    if (g.home_id == program_id) won = *g.home_pts > *g.away_pts;
    else if (g.away_id == program_id) won = *g.away_pts > *g.home_pts;
    else continue;
    won ? ++r.w : ++r.l;
  }
  return r;
}

void write_points(json::Writer& w, std::string_view key, const std::optional<std::uint32_t>& pts) {
  if (pts) w.member(key, *pts);
  else w.member_null(key);
}

}  // namespace

Result<Json, AppError> brackets(SaveCall& call, const NoArgs&) {
  auto naming = naming_of(call.game.naming);
  if (!naming) return unexpected(std::move(naming).error());
  auto rows = load_bracket_views(call.db, call.game.year);
  if (!rows) return unexpected(std::move(rows).error());

  json::Writer w;
  w.begin_array();
  for (const BracketViewRow& b : *rows) {
    auto teams = load_bracket_team_lines(call.db, b.id);
    if (!teams) return unexpected(std::move(teams).error());
    auto games = load_bracket_game_lines(call.db, b.id);
    if (!games) return unexpected(std::move(games).error());
    // A bracket of fewer than three seeds read is taken as a two-team one.
    const std::size_t size = teams->size() < 3 ? 2 : teams->size();

    w.begin_object();
    w.member("id", b.id);
    w.member("stage", b.stage);
    w.member("number", b.number);
    w.member("name", bracket_name(b, *naming));
    w.member("format", b.format);
    if (b.champion_id) w.member("champion_id", *b.champion_id);
    else w.member_null("champion_id");
    if (b.stage == "first_four") w.member("seed_line", play_in_line(b.number));
    else w.member_null("seed_line");
    w.key("teams");
    w.begin_array();
    for (const BracketTeamLine& t : *teams) {
      const Record r = record_of(t.program_id, *games);
      w.begin_object();
      w.member("seed", t.seed);
      w.member("program_id", t.program_id);
      w.member("school", t.school);
      w.member("w", r.w);
      w.member("l", r.l);
      w.end_object();
    }
    w.end_array();
    w.key("games");
    w.begin_array();
    for (const BracketGameLine& g : *games) {
      w.begin_object();
      w.member("id", g.id);
      w.member("slot", g.slot);
      w.member("round", bracket_round(size, g.slot));
      w.member("day", g.day);
      w.member("home_id", g.home_id);
      w.member("away_id", g.away_id);
      write_points(w, "home_pts", g.home_pts);
      write_points(w, "away_pts", g.away_pts);
      w.end_object();
    }
    w.end_array();
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
