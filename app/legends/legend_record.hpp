#pragma once
// The card of one player on one mountain, shared by the mountain view, the carvings of a year
// and the candidates for a pick: who he is, where he last played in the scope, his legacy
// there, his honours and his teams' success.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/program_cards.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/legacy.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

// One scope's seasons by player, in the order of the scope's season list. Points into the
// seasons it was built from, which must outlive it.
using SeasonsByPlayer = std::map<std::int64_t, std::vector<const LegacySeason*>>;

struct LegendHonor {
  std::uint32_t count = 0;
  AwardKind kind = AwardKind::PlayerOfYear;
  bool national = false;
  friend bool operator==(const LegendHonor&, const LegendHonor&) = default;
};

struct LegendRecord {
  std::int64_t player_id = 0;
  std::string name;
  Position position = Position::PG;
  std::int64_t program_id = 0;  // his last program in the scope
  std::string school;
  ProgramColors colors;
  std::string face_key;  // the portrait's seed: "id|name|hometown"
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::uint32_t seasons = 0;
  double ws = 0.0;
  double score = 0.0;
  bool qualified = false;  // two seasons and 3.0 win shares in the scope
  std::vector<LegendHonor> honors;
  std::uint32_t titles = 0;
  std::uint32_t final_fours = 0;
  Finish best_finish = Finish::None;
  std::optional<std::int64_t> best_year;  // only for a first round or better
  std::optional<std::int64_t> carved;
  std::optional<std::string> picked_by;  // the picking coach's name
};

// The scope's share of the seasons: all of them nationally, else those played in the
// conference or at the program.
SeasonsByPlayer group_seasons_by_player(std::span<const LegacySeason> seasons, const MountainKey& scope);
// The same for the given players alone: a view that shows a few cards of a long history.
SeasonsByPlayer group_seasons_of_players(std::span<const LegacySeason> seasons, const MountainKey& scope,
                                         const std::set<std::int64_t>& players);

// The record of the candidate, carved in `carved` and picked by the coach `picked_by` where
// given (a coach row gone leaves picked_by null). A player or program row missing, or a NULL
// name, position, hometown or school, is a database error; a position that is none the
// damaged save; missing colours show the league's defaults.
Result<LegendRecord, AppError> build_legend_record(db::Connection& c, const SeasonsByPlayer& seasons,
                                                   const LegacyCandidate& entry, std::optional<std::int64_t> carved,
                                                   std::optional<std::int64_t> picked_by);

// The record as an object value (a list of them writes as an array, in order); an honour as
// {kind, national, count}.
void write_json(json::Writer& w, const LegendRecord& record);
void write_json(json::Writer& w, const LegendHonor& honor);

}  // namespace quill::app
