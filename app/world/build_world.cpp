#include "app/world/build_world.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>

#include "app/db/backup.hpp"
#include "app/db/open.hpp"
#include "app/recruiting/recruit_class.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/week_advance.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/game.hpp"
#include "app/tables/players.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/table_io.hpp"
#include "app/tables/world_rows.hpp"
#include "app/world/program_assets.hpp"
#include "engine/universe/universe_json.hpp"
#include "engine/world/draws.hpp"
#include "engine/world/people.hpp"
#include "engine/world/prepared.hpp"
#include "engine/world/tables.hpp"

namespace quill::app {
std::vector<std::size_t> assign_prepared_rosters(const Universe& universe, std::uint64_t seed, std::size_t table_size) {
  Rng roster = seed_stream(seed, kRosterStreamIncrement);
  const std::size_t n = universe.programs.size();
  // 1. a key per program, in universe order
  std::vector<std::uint64_t> keys(n);
  for (auto& k : keys) k = roster.next_u64();
  // 2. weakest prestige first, then key, then universe position
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const auto pa = universe.programs[a].prestige, pb = universe.programs[b].prestige;
    if (pa != pb) return pa < pb;
    if (keys[a] != keys[b]) return keys[a] < keys[b];
    return a < b;
  });
  // 3. each program an index within its own slice of the table
  std::vector<std::size_t> index(n);
  const std::size_t L = table_size;
  for (std::size_t u = 0; u < n; ++u) {
    const std::size_t lo = u * L / n;
    const std::size_t hi = std::min(std::max((u + 1) * L / n, lo + 1) - 1, L - 1);
    index[order[u]] = static_cast<std::size_t>(roster.range(static_cast<std::int32_t>(lo), static_cast<std::int32_t>(hi)));
  }
  return index;
}

Result<void, AppError> build_world(db::Connection& c, std::uint64_t seed, std::int32_t year, const Universe& universe) {
  // 1-3. the tables, the streams and the prepared-roster assignment
  const WorldTables tables = load_name_tables();
  Rng world = seed_stream(seed, kWorldStreamIncrement);
  const std::vector<std::size_t> rosters = assign_prepared_rosters(universe, seed, load_prepared_rosters().size());

  {
    // 4. one transaction for the whole world
    QUILL_TRY(auto tx, db::Transaction::begin(c));

    // 5. conferences
    std::unordered_map<std::string, std::int64_t> conference_ids;
    for (const Conference& conf : universe.conferences) {
      QUILL_TRY(const std::int64_t id, insert_conference(c, conf));
      conference_ids.emplace(conf.abbrev, id);
    }

    // 6. which universe the save was made from, and its names
    if (auto r = store_world_universe(c, universe.name, naming_json(universe.naming)); !r) return r;

    // 7. programs with their staff and first roster
    QUILL_TRY(auto coaches, CoachInserter::prepare(c));
    QUILL_TRY(auto players, PlayerInserter::prepare(c));
    for (std::size_t i = 0; i < universe.programs.size(); ++i) {
      const Program& p = universe.programs[i];
      const auto conf = conference_ids.find(p.conference);
      if (conf == conference_ids.end()) return unexpected(AppError::message("no conference " + p.conference));
      QUILL_TRY(const std::int64_t program_id, insert_program(c, conf->second, p));
      for (const GeneratedCoach& coach : generate_coach(tables, p.prestige, world)) {
        QUILL_TRY(coaches.insert(program_id, coach, year, true));
      }
      for (const GeneratedPlayer& player : initial_roster(tables, rosters[i], p.lat, p.lon, year, world)) {
        QUILL_TRY(players.insert(program_id, "rostered", player));
      }
    }

    // 8. the coaches on the market
    for (int i = 0; i < kUnemployedCoaches; ++i) {
      const GeneratedCoach coach = generate_market_coach(tables, world);
      QUILL_TRY(coaches.insert(std::nullopt, coach, year, true));
    }

    // 9. commit
    QUILL_TRY(tx.commit());
  }

  // 10. the warm-up
  return warm_up_rosters(c, seed, year);
}

Result<ClassRows, AppError> recruit_warm_up_class(db::Connection& c, std::uint64_t seed, std::int32_t year) {
  const std::int64_t y = std::int64_t{year} - 1;
  // 2. the private copy, filled by the online backup
  QUILL_TRY(auto copy, db::open_memory_copy());
  QUILL_TRY(db::backup_into(c, copy));
  // 3. the copy enforces the schema's references as a save does
  QUILL_TRY(db::enable_foreign_keys(copy));
  {
    // 4. the year before, in the recruiting phase, with a fresh class
    QUILL_TRY(auto tx, db::Transaction::begin(copy));
    QUILL_TRY(rewind_to_recruiting(copy, y));
    QUILL_TRY(generate_recruit_class(copy, seed, y));
    QUILL_TRY(tx.commit());
  }
  // 5. four pitching weeks; the fourth opens signing
  for (int week = 1; week <= 4; ++week) {
    QUILL_TRY(advance_recruiting_week(copy));
  }
  // 6. every remaining wave, then the class end
  QUILL_TRY(const std::int32_t week, load_recruiting_week(copy));
  if (week == 5) {
    QUILL_TRY(const GameRow game, load_game_row(copy));
    QUILL_TRY(commit_signing_wave(copy, game, std::nullopt, true));
  }
  // 7. the signed class; the copy closes when this returns
  return load_signed_class(copy, y);
}

Result<void, AppError> warm_up_rosters(db::Connection& c, std::uint64_t seed, std::int32_t year) {
  // 1. the program assets, so that the copy recruits with them (a world is built while its
  // save is made, so no caller holds the game row yet)
  QUILL_TRY(const GameRow game, load_game_row(c));
  if (auto r = seed_program_assets(c, game); !r) return r;
  // 2-7. the recruiting cycle on the copy
  QUILL_TRY(const ClassRows signed_class, recruit_warm_up_class(c, seed, year));
  // 8-9. the class replaces the prepared freshmen in one transaction
  return replace_class_rows(c, std::int64_t{year} - 1, signed_class);
}

}  // namespace quill::app
