#include "app/legends/legend_record.hpp"

#include <array>
#include <utility>

#include <fmt/core.h>

#include "app/legends/carving.hpp"
#include "app/legends/json_entries.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/rushmore.hpp"
#include "app/views/json_members.hpp"
#include "app/views/roster_json.hpp"

namespace quill::app {
namespace {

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

bool at_least(Finish f, Finish floor) { return static_cast<int>(f) >= static_cast<int>(floor); }

}  // namespace

SeasonsByPlayer group_seasons_by_player(std::span<const LegacySeason> seasons, const MountainKey& scope) {
  SeasonsByPlayer out;
  for (const LegacySeason& s : seasons) {
    if (scope.kind == MountainKind::Conference && s.conference != scope.id) continue;
    if (scope.kind == MountainKind::Program && s.program != scope.id) continue;
    out[s.player].push_back(&s);
  }
  return out;
}

Result<LegendRecord, AppError> build_legend_record(db::Connection& c, const SeasonsByPlayer& seasons,
                                                   const LegacyCandidate& entry, std::optional<std::int64_t> carved,
                                                   std::optional<std::int64_t> picked_by) {
  LegendRecord r;
  // 1. his seasons in the scope
  static const std::vector<const LegacySeason*> kNone;
  const auto found = seasons.find(entry.player);
  const std::vector<const LegacySeason*>& his = found == seasons.end() ? kNone : found->second;

  // 2. honours, counted over every season, short ones too
  for (const HonorSlot& slot : kHonorOrder) {
    std::uint32_t count = 0;
    for (const LegacySeason* s : his) {
      for (const LegacyAward& a : s->awards) count += a.kind == slot.kind && a.national == slot.national;
    }
    if (count > 0) r.honors.push_back(LegendHonor{count, slot.kind, slot.national});
  }

  // 3. to 5. team success over the qualified seasons; the best is the deepest run, then the latest
  const LegacySeason* best = nullptr;
  for (const LegacySeason* s : his) {
    if (!s->season_known) continue;
    r.titles += s->finish == Finish::Champion;
    r.final_fours += at_least(s->finish, Finish::FinalFour);
    if (best == nullptr || static_cast<int>(s->finish) > static_cast<int>(best->finish) ||
        (s->finish == best->finish && s->year >= best->year))
      best = s;
  }
  if (best != nullptr) {
    r.best_finish = best->finish;
    if (at_least(best->finish, Finish::FirstRound)) r.best_year = best->year;
  }

  // 6. the player and his last program
  auto who = load_legend_identity(c, entry.player, entry.last_program);
  if (!who) return unexpected(std::move(who).error());
  // 7. the picking coach, when his row is still there
  if (picked_by) {
    auto coach = find_coach_name(c, *picked_by);
    if (!coach) return unexpected(std::move(coach).error());
    r.picked_by = std::move(coach).value();
  }
  // 8. and 9. the portrait's seed and the position
  r.face_key = fmt::format("{}|{}|{}", entry.player, who->name, who->hometown);
  auto position = parse_position(who->position);
  if (!position) return unexpected(AppError::damaged(position.error()));
  r.position = *position;

  // 10. the legacy figures of the scope
  r.player_id = entry.player;
  r.name = std::move(who->name);
  r.program_id = entry.last_program;
  r.school = std::move(who->school);
  r.colors = colors_or_default(std::move(who->primary_color), std::move(who->secondary_color));
  r.first = entry.first_year;
  r.last = entry.last_year;
  r.seasons = entry.seasons;
  r.ws = entry.production;
  r.score = entry.legacy;
  r.qualified = entry.seasons >= kCarveMinSeasons && entry.production >= kCarveMinWinShares;
  r.carved = carved;
  return r;
}

void write_legend_record(json::Writer& w, const LegendRecord& r) {
  w.begin_object();
  w.member("player_id", r.player_id);
  w.member("name", r.name);
  w.member("position", position_name(r.position));
  w.member("program_id", r.program_id);
  w.member("school", r.school);
  json_colors_entry(w, r.colors);
  w.member("face_key", r.face_key);
  w.member("first", r.first);
  w.member("last", r.last);
  w.member("seasons", r.seasons);
  w.member("ws", r.ws);
  w.member("score", r.score);
  w.member("qualified", r.qualified);
  w.key("honors");
  w.begin_array();
  for (const LegendHonor& h : r.honors) {
    w.begin_object();
    json_award_kind_entry(w, h.kind);
    w.member("national", h.national);
    w.member("count", h.count);
    w.end_object();
  }
  w.end_array();
  w.member("titles", r.titles);
  w.member("final_fours", r.final_fours);
  json_finish_entry(w, "best_finish", r.best_finish);
  write_int_or_null(w, "best_year", r.best_year);
  write_int_or_null(w, "carved", r.carved);
  write_text_or_null(w, "picked_by", r.picked_by);
  w.end_object();
}

void write_legend_records(json::Writer& w, std::span<const LegendRecord> records) {
  w.begin_array();
  for (const LegendRecord& r : records) write_legend_record(w, r);
  w.end_array();
}

}  // namespace quill::app
