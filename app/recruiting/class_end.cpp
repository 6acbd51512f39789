#include "app/recruiting/class_end.hpp"

#include <algorithm>

#include "app/tables/players.hpp"
#include "app/tables/signing.hpp"
#include "engine/recruiting/seed_hash.hpp"
#include "engine/world/people.hpp"
#include "engine/world/tables.hpp"

namespace quill::app {

Result<void, AppError> finish_recruiting_class(db::Connection& c, const GameRow& game) {
  // 1. the unsigned recruits leave the class
  if (auto r = release_unsigned_recruits(c, game.year); !r) return r;
  // 2-3. the name tables and the programs
  QUILL_TRY(const auto programs, load_program_geo_rows(c));
  std::optional<WorldTables> tables;  // built only when some roster is short
  std::optional<PlayerInserter> inserter;
  // 4. the class end's hash base
  const auto seed = static_cast<std::uint64_t>(game.seed);
  const std::uint64_t k = seed_hash({seed, hash_tag::class_end, hash_word(game.year)});
  // 5. every short roster topped up
  for (const ProgramGeoRow& p : programs) {
    QUILL_TRY(auto counts, count_rostered_positions(c, p.id));
    std::int64_t n = 0;
    for (std::int32_t v : counts) n += v;
    if (p.roster_limit <= n) continue;
    if (!tables) tables = load_name_tables();
    if (!inserter) {
      QUILL_TRY(PlayerInserter made, PlayerInserter::prepare(c));
      inserter.emplace(std::move(made));
    }
    Rng rng = rng_from_seed(finish_key((k ^ hash_word(p.id)) + kGoldenGamma));
    const auto prestige = static_cast<std::int32_t>(std::clamp<std::int64_t>(p.prestige, 0, 99));
    const auto fills = generate_fill_players(*tables, counts, static_cast<std::size_t>(p.roster_limit - n), prestige,
                                             p.lat, p.lon, static_cast<std::int32_t>(game.year), rng);
    for (const GeneratedPlayer& player : fills) {
      QUILL_TRY(inserter->insert(p.id, "rostered", player));
    }
  }
  // 6. the calendar is done
  return set_recruiting_week(c, 6);
}

}  // namespace quill::app
