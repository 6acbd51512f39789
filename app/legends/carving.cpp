#include "app/legends/carving.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "app/legends/legacy_inputs.hpp"

namespace quill::app {
namespace {

bool kept_has(const std::vector<std::int64_t>& kept, std::int64_t id) {
  return std::find(kept.begin(), kept.end(), id) != kept.end();
}

}  // namespace

double legacy_score_of(std::span<const LegacyCandidate> ranked, std::int64_t player_id) {
  for (const LegacyCandidate& c : ranked) {
    if (c.player == player_id) return c.legacy;
  }
  return 0.0;
}

Result<void, AppError> edit_rushmore_face(db::Connection& c, std::int64_t year, const MountainKey& mountain,
                                          std::span<const LegacyCandidate> ranked,
                                          std::span<const RushmoreFace> faces) {
  // 1. the picked faces stay, at most four of them
  std::vector<std::int64_t> kept;
  for (const RushmoreFace& f : faces) {
    if (f.picked_by && kept.size() < kMountainFaces) kept.push_back(f.player_id);
  }
  // 2. on a program's mountain nobody a pick pushed off comes back by carving
  std::set<std::int64_t> barred;
  if (mountain.kind == MountainKind::Program) {
    QUILL_TRY(barred, load_replaced_by_picks(c, mountain));
  }
  // 3. the best eligible candidates fill the other places
  for (const LegacyCandidate& cand : ranked) {
    if (kept.size() >= kMountainFaces) break;
    if (barred.contains(cand.player)) continue;
    if (cand.seasons < kCarveMinSeasons || cand.production < kCarveMinWinShares) continue;
    if (!kept_has(kept, cand.player)) kept.push_back(cand.player);
  }
  // 4. an unchanged mountain writes nothing
  std::vector<std::int64_t> old_ids;
  for (const RushmoreFace& f : faces) old_ids.push_back(f.player_id);
  if (std::set<std::int64_t>(kept.begin(), kept.end()) == std::set<std::int64_t>(old_ids.begin(), old_ids.end()))
    return {};
  // 5. the faces that leave
  std::vector<std::int64_t> removed;
  for (const std::int64_t id : old_ids) {
    if (kept_has(kept, id)) continue;
    removed.push_back(id);
    if (auto r = delete_rushmore_face(c, mountain, id); !r) return r;
  }
  // 6. the best newcomer pairs with the weakest face that went down
  std::vector<std::int64_t> added;
  for (const std::int64_t id : kept) {
    if (!kept_has(old_ids, id)) added.push_back(id);
  }
  const auto by_score = [&](bool descending) {
    return [&, descending](std::int64_t a, std::int64_t b) {
      const double sa = legacy_score_of(ranked, a), sb = legacy_score_of(ranked, b);
      if (sa != sb) return descending ? sa > sb : sa < sb;
      return a < b;
    };
  };
  std::stable_sort(added.begin(), added.end(), by_score(true));
  std::stable_sort(removed.begin(), removed.end(), by_score(false));
  // 7. the faces that go up, each with its event
  for (std::size_t i = 0; i < added.size(); ++i) {
    const std::optional<std::int64_t> replaced =
        i < removed.size() ? std::optional<std::int64_t>(removed[i]) : std::nullopt;
    if (auto r = insert_carved_face(c, year, mountain, added[i], replaced); !r) return r;
  }
  return {};
}

Result<LegacyRankings, AppError> carve_every_mountain(db::Connection& c, const GameRow& game) {
  LinesBeforeClose none;
  return carve_every_mountain(c, game, none);
}

Result<LegacyRankings, AppError> carve_every_mountain(db::Connection& c, const GameRow& game,
                                                      LinesBeforeClose& before) {
  const std::int64_t year = game.year;
  // 1. and 2. the candidates ranked on every mountain as of the closing year
  QUILL_TRY(auto inputs, rushmore_candidate_scores_at_close(c, game, before));
  LegacyRankings rankings = legacy_scores(std::move(inputs.seasons), inputs.careers, year);
  // 3. and 4. the current faces; every mountain with a ranking, faces or both, in order
  QUILL_TRY(const auto faces, load_rushmore_faces(c));
  std::set<MountainKey> mountains;
  for (const auto& [key, list] : rankings) mountains.insert(key);
  for (const auto& [key, list] : faces) mountains.insert(key);
  // 5. each mountain carved in that order
  for (const MountainKey& key : mountains) {
    const auto ranked = rankings.find(key);
    const auto current = faces.find(key);
    const std::span<const LegacyCandidate> r =
        ranked == rankings.end() ? std::span<const LegacyCandidate>{} : std::span<const LegacyCandidate>(ranked->second);
    const std::span<const RushmoreFace> f =
        current == faces.end() ? std::span<const RushmoreFace>{} : std::span<const RushmoreFace>(current->second);
    QUILL_TRY(edit_rushmore_face(c, year, key, r, f));
  }
  return rankings;
}

}  // namespace quill::app
