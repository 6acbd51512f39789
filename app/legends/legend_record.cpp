/*
 * Builds the card of one ranked player on a mountain and writes it as JSON. Seasons are first
 * grouped by player within the mountain's scope; build_legend_record then draws honours and team
 * success from that grouping, the career figures from the ranking entry, and the identity from the
 * save. Grouping and entry should therefore be of the same mountain, or the two halves of a card
 * disagree.
 */
#include "app/legends/legend_record.hpp"

#include <array>
#include <utility>

#include <fmt/core.h>

#include "app/legends/carving.hpp"
#include "app/shared/roster_json.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/rushmore.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// The kind alone does not name an honour: PlayerOfYear, for one, is listed both nationally and for
// the conference, and the two are counted apart.
struct HonorSlot {
  AwardKind kind;
  bool national;
};

// The order honours are listed in: the national awards first, the biggest first, then the
// conference's.
constexpr std::array<HonorSlot, 15> kHonorOrder = {{
    {AwardKind::PlayerOfYear, true},
    {AwardKind::DefensivePlayerOfYear, true},
    {AwardKind::AllAmerican, true},
    {AwardKind::FreshmanOfYear, true},
    {AwardKind::SixthMan, true},
    {AwardKind::AllDefense, true},
    {AwardKind::PositionAward, true},
    {AwardKind::PlayerOfYear, false},
    {AwardKind::DefensivePlayerOfYear, false},
    {AwardKind::AllConference, false},
    {AwardKind::FreshmanOfYear, false},
    {AwardKind::SixthMan, false},
    {AwardKind::AllDefense, false},
    {AwardKind::PositionAward, false},
    {AwardKind::AllAmerican, false},
}};

// Compares by the enumerators' numeric values, so it holds only while Finish is declared from the
// shallowest result to the deepest.
bool at_least(Finish f, Finish floor) { return static_cast<int>(f) >= static_cast<int>(floor); }

}  // namespace

namespace {

// Filters season by season, not by career: a player who changed programs keeps on a program's
// mountain only the seasons he played there. On a national mountain neither scope test applies.
// Seasons stay in the order of the span.
template <class Wanted>
SeasonsByPlayer group_seasons(std::span<const LegacySeason> seasons, const MountainKey& scope, Wanted wanted) {
  SeasonsByPlayer out;
  for (const LegacySeason& s : seasons) {
    if (scope.kind == MountainKind::Conference && s.conference != scope.id) continue;
    if (scope.kind == MountainKind::Program && s.program != scope.id) continue;
    // Tested before the map is indexed, since out[s.player] would create an empty entry for a
    // player who is not wanted.
    if (!wanted(s.player)) continue;
    // The map points into the caller's seasons and copies none, so they must outlive the result
    // and must not be moved or reallocated meanwhile.
    out[s.player].push_back(&s);
  }
  return out;
}

}  // namespace

SeasonsByPlayer group_seasons_by_player(std::span<const LegacySeason> seasons, const MountainKey& scope) {
  return group_seasons(seasons, scope, [](std::int64_t) { return true; });
}

SeasonsByPlayer group_seasons_of_players(std::span<const LegacySeason> seasons, const MountainKey& scope,
                                         const std::set<std::int64_t>& players) {
  return group_seasons(seasons, scope, [&](std::int64_t id) { return players.contains(id); });
}

// Fails when the identity or coach lookup fails or the stored position cannot be parsed; no partly
// filled record is returned.
Result<LegendRecord, AppError> build_legend_record(db::Connection& c, const SeasonsByPlayer& seasons,
                                                   const LegacyCandidate& entry, std::optional<std::int64_t> carved,
                                                   std::optional<std::int64_t> picked_by) {
  LegendRecord r;
  // 1. his seasons in the scope
  static const std::vector<const LegacySeason*> kNone;
  // A player without seasons in the scope gets the shared empty list, so the loops below run over
  // nothing: no honours, no titles and no best season, while the figures of the entry are still
  // filled in.
  const auto found = seasons.find(entry.player);
  const std::vector<const LegacySeason*>& his = found == seasons.end() ? kNone : found->second;

  // 2. honours, counted over every season, short ones too
  for (const HonorSlot& slot : kHonorOrder) {
    std::uint32_t count = 0;
    for (const LegacySeason* s : his) {
      // The comparison adds 1 or 0. Two national AllAmerican awards in different seasons become
      // one honour with count 2, and an award whose kind and level have no slot in kHonorOrder is
      // left off the card.
      for (const LegacyAward& a : s->awards) count += a.kind == slot.kind && a.national == slot.national;
    }
    if (count > 0) r.honors.push_back(LegendHonor{count, slot.kind, slot.national});
  }

  // 3. to 5. team success over the qualified seasons; the best is the deepest run, then the latest
  const LegacySeason* best = nullptr;
  for (const LegacySeason* s : his) {
    // candidates_of_lines sets season_known from 300 minutes played, so a title won in a season of
    // 250 minutes is not counted here, though that season's awards were counted above.
    if (!s->season_known) continue;
    r.titles += s->finish == Finish::Champion;
    r.final_fours += at_least(s->finish, Finish::FinalFour);
    // The >= on the year lets the later of two equal finishes win whatever order the seasons come
    // in: Final Fours in 2001 and 2004 give 2004, but a title in 2002 beats both.
    if (best == nullptr || static_cast<int>(s->finish) > static_cast<int>(best->finish) ||
        (s->finish == best->finish && s->year >= best->year))
      best = s;
  }
  if (best != nullptr) {
    r.best_finish = best->finish;
    // A best finish below FirstRound is still recorded, but without a year.
    if (at_least(best->finish, Finish::FirstRound)) r.best_year = best->year;
  }

  // 6. the player and his last program
  QUILL_TRY(auto who, load_legend_identity(c, entry.player, entry.last_program));
  // 7. the picking coach, when his row is still there
  if (picked_by) {
    QUILL_TRY(r.picked_by, find_coach_name(c, *picked_by));
  }
  // 8. and 9. the portrait's seed and the position
  r.face_key = fmt::format("{}|{}|{}", entry.player, who.name, who.hometown);
  auto position = parse_position(who.position);
  // An unreadable position is reported as damaged data and ends the build, rather than being
  // replaced by a default.
  if (!position) return unexpected(AppError::damaged(position.error()));
  r.position = *position;

  // 10. the legacy figures of the scope
  r.player_id = entry.player;
  // The name may be moved out only here, because the portrait's seed above is formatted from it;
  // moving it earlier would change the seed.
  r.name = std::move(who.name);
  r.program_id = entry.last_program;
  r.school = std::move(who.school);
  r.colors = colors_or_default(std::move(who.primary_color), std::move(who.secondary_color));
  r.first = entry.first_year;
  r.last = entry.last_year;
  r.seasons = entry.seasons;
  r.ws = entry.production;
  r.score = entry.legacy;
  // The same two minimums edit_rushmore_face asks of a carved face: 2 seasons with 3.0 win shares
  // qualify, 1 season with 9.0 does not. Picked faces stay up without this test, so a face on the
  // mountain can be unqualified.
  r.qualified = entry.seasons >= kCarveMinSeasons && entry.production >= kCarveMinWinShares;
  r.carved = carved;
  return r;
}

constexpr json::Outs kLegendHonorOut{
    json::out("kind", &LegendHonor::kind),
    json::out("national", &LegendHonor::national),
    json::out("count", &LegendHonor::count)};

void write_json(json::Writer& w, const LegendHonor& honor) { kLegendHonorOut.write(w, honor); }

// The card up to its colours, then from its portrait's seed on: the colours are an object of
// their own writer's.
constexpr json::Outs kLegendHeadOut{
    json::out("player_id", &LegendRecord::player_id),
    json::out("name", &LegendRecord::name),
    json::out("position", &LegendRecord::position),
    json::out("program_id", &LegendRecord::program_id),
    json::out("school", &LegendRecord::school)};
constexpr json::Outs kLegendBodyOut{
    json::out("face_key", &LegendRecord::face_key),
    json::out("first", &LegendRecord::first),
    json::out("last", &LegendRecord::last),
    json::out("seasons", &LegendRecord::seasons),
    json::out("ws", &LegendRecord::ws),
    json::out("score", &LegendRecord::score),
    json::out("qualified", &LegendRecord::qualified),
    json::out("honors", &LegendRecord::honors),
    json::out("titles", &LegendRecord::titles),
    json::out("final_fours", &LegendRecord::final_fours),
    json::out("best_finish", &LegendRecord::best_finish),
    json::out("best_year", &LegendRecord::best_year),
    json::out("carved", &LegendRecord::carved),
    json::out("picked_by", &LegendRecord::picked_by)};

// The object is opened and closed by hand because its members come from three writers; their order
// here is the order of the keys, with the colours between school and face_key.
void write_json(json::Writer& w, const LegendRecord& r) {
  w.begin_object();
  kLegendHeadOut.write_members(w, r);
  json_colors_entry(w, r.colors);
  kLegendBodyOut.write_members(w, r);
  w.end_object();
}

}  // namespace quill::app
