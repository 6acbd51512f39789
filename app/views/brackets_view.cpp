/*
 * Builds a JSON array of tournament brackets, one object per stored bracket row. `brackets()`
 * loads the naming and the rows once, then for each row loads its teams and games, tallies a
 * record per team, works out a round per game and writes the result before it goes on to the next
 * row. The small structs hold pointers into those loaded vectors instead of copies, so a view must
 * be written while the vectors of its own pass still exist.
 */
#include "app/views/brackets_view.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "common/json/out.hpp"
#include "engine/league/bracket.hpp"

namespace quill::app {
namespace {

// Indexed by the region number minus one, so the order matters: region 2 reads entry 1, "West".
constexpr std::array<std::string_view, 4> kRegionNames = {"East", "West", "South", "Midwest"};

// Region n (1 to 4); any other number names no region.
std::string_view region_name(std::int64_t n) {
  const std::int64_t index = std::max<std::int64_t>(n - 1, 0);
  return index < static_cast<std::int64_t>(kRegionNames.size()) ? kRegionNames[static_cast<std::size_t>(index)]
                                                                 : std::string_view{};
}

// A play-in bracket's number is region × 100 + the seed line its winner takes.
std::int64_t play_in_line(std::int64_t number) { return number % 100; }

// A stage that matches none of the three tests falls through to the final four's name, so a new
// stage needs its own branch above the last return.
std::string bracket_name(const BracketViewRow& b, const Naming& naming) {
  if (b.stage == "conference") return fmt::format("{} Tournament", b.abbrev.value_or(""));
  if (b.stage == "region") return fmt::format("{} Region", region_name(b.number));
  if (b.stage == "first_four") {
    // Integer division drops the seed line: 316 gives region 3, "South", and `play_in_line` gives
    // 16.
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
    // The scores are optional, so this test has to come before they are dereferenced below.
    if (!g.home_pts || !g.away_pts) continue;
    bool won = false;
    // The comparison is made from the program's own side: a 70-65 game is a win for `home_id` and
    // a loss for `away_id`.
    if (g.home_id == program_id) won = *g.home_pts > *g.away_pts;
    else if (g.away_id == program_id) won = *g.away_pts > *g.home_pts;
    else continue;
    won ? ++r.w : ++r.l;
  }
  return r;
}

// A seed with the record of its games in the bracket.
struct SeededTeam {
  const BracketTeamLine* line = nullptr;
  Record record;
};

// Writes the elements of `BracketView::teams`, which `kBracketViewOut` lists as a whole vector.
// The school lambda spells out a reference as its return type, since a plain lambda would return a
// copy of the string.
void write_json(json::Writer& w, const SeededTeam& t) {
  static constexpr json::Outs kSeededTeamOut{
      json::out("seed", [](const SeededTeam& s) { return s.line->seed; }),
      json::out("program_id", [](const SeededTeam& s) { return s.line->program_id; }),
      json::out("school", [](const SeededTeam& s) -> const std::string& { return s.line->school; }),
      json::out("w", [](const SeededTeam& s) { return s.record.w; }),
      json::out("l", [](const SeededTeam& s) { return s.record.l; })};
  kSeededTeamOut.write(w, t);
}

// A game with its round, which the size of its bracket gives.
struct BracketGame {
  const BracketGameLine* line = nullptr;
  std::uint32_t round = 0;
};

void write_json(json::Writer& w, const BracketGame& g) {
  static constexpr json::Outs kBracketGameOut{
      json::out("id", [](const BracketGame& x) { return x.line->id; }),
      json::out("slot", [](const BracketGame& x) { return x.line->slot; }),
      json::out("round", &BracketGame::round),
      json::out("day", [](const BracketGame& x) { return x.line->day; }),
      json::out("home_id", [](const BracketGame& x) { return x.line->home_id; }),
      json::out("away_id", [](const BracketGame& x) { return x.line->away_id; }),
      json::out("home_pts", [](const BracketGame& x) { return x.line->home_pts; }),
      json::out("away_pts", [](const BracketGame& x) { return x.line->away_pts; })};
  kBracketGameOut.write(w, g);
}

// A bracket as the screen shows it: its row, its name, its seeds and its games.
struct BracketView {
  const BracketViewRow* row = nullptr;
  std::string name;
  std::vector<SeededTeam> teams;
  std::vector<BracketGame> games;
};

constexpr json::Outs kBracketViewOut{
    json::out("id", [](const BracketView& b) { return b.row->id; }),
    json::out("stage", [](const BracketView& b) -> const std::string& { return b.row->stage; }),
    json::out("number", [](const BracketView& b) { return b.row->number; }),
    json::out("name", &BracketView::name),
    json::out("format", [](const BracketView& b) -> const std::string& { return b.row->format; }),
    json::out("champion_id", [](const BracketView& b) { return b.row->champion_id; }),
    json::out("seed_line",
              [](const BracketView& b) {
                // Only a play-in bracket has a line to show: number 216 gives 16, and other stages
                // give an empty optional.
                return b.row->stage == "first_four" ? std::optional(play_in_line(b.row->number)) : std::nullopt;
              }),
    json::out("teams", &BracketView::teams),
    json::out("games", &BracketView::games)};

}  // namespace

Result<Json, AppError> brackets(SaveCall& call, const NoArgs&) {
  QUILL_TRY(const Naming naming, naming_of(call.game.naming));
  QUILL_TRY(const std::vector<BracketViewRow> rows, load_bracket_views(call.db, call.game.year));

  // The array is opened before the loads in the loop. When one of them fails, its error is
  // returned and the half-filled writer is dropped.
  json::Writer w;
  w.begin_array();
  for (const BracketViewRow& b : rows) {
    QUILL_TRY(const std::vector<BracketTeamLine> teams, load_bracket_team_lines(call.db, b.id));
    QUILL_TRY(const std::vector<BracketGameLine> games, load_bracket_game_lines(call.db, b.id));
    // A bracket of fewer than three seeds read is taken as a two-team one.
    const std::size_t size = teams.size() < 3 ? 2 : teams.size();
    BracketView view{&b, bracket_name(b, naming), {}, {}};
    // `t` and `g` are references to vector elements, so their addresses stay good after the loop;
    // the address of a loop copy would dangle.
    for (const BracketTeamLine& t : teams) view.teams.push_back({&t, record_of(t.program_id, games)});
    for (const BracketGameLine& g : games) view.games.push_back({&g, bracket_round(size, g.slot)});
    kBracketViewOut.write(w, view);
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
