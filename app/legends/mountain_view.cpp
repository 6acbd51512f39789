#include "app/legends/mountain_view.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/legends/carving.hpp"
#include "app/legends/legacy_inputs.hpp"
#include "app/legends/legend_record.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/rushmore.hpp"
#include "app/views/json_members.hpp"

namespace quill::app {
namespace {

// How many players the view lists as next in line.
constexpr std::size_t kNextInLine = 5;

bool eligible_for_carving(const LegacyCandidate& c) {
  return c.seasons >= kCarveMinSeasons && c.production >= kCarveMinWinShares;
}

void write_events(json::Writer& w, const std::vector<MountainEventRow>& events) {
  w.key("events");
  w.begin_array();
  for (const MountainEventRow& e : events) {
    w.begin_object();
    w.member("year", e.year);
    w.member("player_id", e.player_id);
    w.member("name", e.name);
    w.member("school", e.school);
    write_int_or_null(w, "replaced_id", e.replaced_id);
    write_text_or_null(w, "replaced", e.replaced);
    write_text_or_null(w, "picked_by", e.picked_by);
    w.end_object();
  }
  w.end_array();
}

// The user may edit only his own school's mountain, and only while it has a head coach.
Result<bool, AppError> editable(SaveCall& call, const Scope& scope) {
  const auto user = call.game.user_program_id;
  if (!user || scope.kind != MountainKind::Program || scope.id != *user) return false;
  auto coach = find_head_coach(call.db, *user);
  if (!coach) return unexpected(std::move(coach).error());
  return coach->has_value();
}

}  // namespace

ArgResult<MountainScopeArgs> MountainScopeArgs::read(const Args& a) {
  auto scope = take_record_arg<Scope>(a, "scope", read_scope);
  if (!scope) return unexpected(std::move(scope).error());
  return MountainScopeArgs{*scope};
}

ArgResult<CarvingsYearArgs> CarvingsYearArgs::read(const Args& a) { return read_args<CarvingsYearArgs>(a, arg("year", &CarvingsYearArgs::year)); }

Result<Json, AppError> rushmore(SaveCall& call, const MountainScopeArgs& args) {
  const Scope& scope = args.scope;
  // 2. the scope's ranking as the save stands, and its seasons by player
  auto ranking = rank_mountain_now(call.db, scope);
  if (!ranking) return unexpected(std::move(ranking).error());
  const SeasonsByPlayer seasons = group_seasons_by_player(ranking->inputs.seasons, scope);
  // 3. and 4. the faces, ranked by legacy; a face without a ranking entry is not shown
  auto rows = load_mountain_faces(call.db, scope);
  if (!rows) return unexpected(std::move(rows).error());
  std::vector<LegendRecord> faces;
  for (const LegacyCandidate& entry : ranking->ranked) {
    const auto row = std::find_if(rows->begin(), rows->end(),
                                  [&](const MountainFaceRow& f) { return f.player_id == entry.player; });
    if (row == rows->end()) continue;
    auto record = build_legend_record(call.db, seasons, entry, row->year, row->picked_by);
    if (!record) return unexpected(std::move(record).error());
    faces.push_back(std::move(record).value());
  }
  // 5. next in line: eligible for carving, not a face, not pushed off by a pick
  auto barred = load_replaced_by_picks(call.db, scope);
  if (!barred) return unexpected(std::move(barred).error());
  std::vector<LegendRecord> next;
  for (const LegacyCandidate& entry : ranking->ranked) {
    if (next.size() >= kNextInLine) break;
    if (!eligible_for_carving(entry) || barred->contains(entry.player)) continue;
    if (std::any_of(rows->begin(), rows->end(), [&](const MountainFaceRow& f) { return f.player_id == entry.player; }))
      continue;
    auto record = build_legend_record(call.db, seasons, entry, std::nullopt, std::nullopt);
    if (!record) return unexpected(std::move(record).error());
    next.push_back(std::move(record).value());
  }
  // 6. to 8. the log, the seasons completed and whether the user may edit it
  auto events = load_mountain_events(call.db, scope);
  if (!events) return unexpected(std::move(events).error());
  auto completed = count_completed_seasons(call.db);
  if (!completed) return unexpected(std::move(completed).error());
  auto can_edit = editable(call, scope);
  if (!can_edit) return unexpected(std::move(can_edit).error());

  json::Writer w;
  w.begin_object();
  w.key("faces");
  write_legend_records(w, faces);
  w.key("next");
  write_legend_records(w, next);
  write_events(w, *events);
  w.member("editable", *can_edit);
  w.member("seasons", *completed);
  w.end_object();
  return json_from(w);
}

Result<Json, AppError> rushmore_candidates(SaveCall& call, const NoArgs&) {
  const Scope scope{MountainKind::Program, call.program_id()};
  auto ranking = rank_mountain_now(call.db, scope);
  if (!ranking) return unexpected(std::move(ranking).error());
  const SeasonsByPlayer seasons = group_seasons_by_player(ranking->inputs.seasons, scope);
  std::vector<LegendRecord> records;
  records.reserve(ranking->ranked.size());
  for (const LegacyCandidate& entry : ranking->ranked) {
    auto record = build_legend_record(call.db, seasons, entry, std::nullopt, std::nullopt);
    if (!record) return unexpected(std::move(record).error());
    records.push_back(std::move(record).value());
  }
  json::Writer w;
  write_legend_records(w, records);
  return json_from(w);
}

Result<Json, AppError> rushmore_carvings(SaveCall& call, const CarvingsYearArgs& args) {
  // 1. nothing concerns a user without a school
  json::Writer w;
  w.begin_array();
  if (!call.game.user_program_id) {
    w.end_array();
    return json_from(w);
  }
  // 2. and 3. the three mountains: the nation's, the school's conference's and the school's
  auto school = load_user_school(call.db, *call.game.user_program_id);
  if (!school) return unexpected(std::move(school).error());
  struct Mountain {
    Scope scope;
    std::string title;
  };
  const std::array<Mountain, 3> mountains = {{
      {{MountainKind::National, 0}, "National"},
      {{MountainKind::Conference, school->conference_id}, school->conference},
      {{MountainKind::Program, *call.game.user_program_id}, school->school},
  }};
  // 5. the legacy data, read once
  auto inputs = rushmore_candidate_scores(call.db);
  if (!inputs) return unexpected(std::move(inputs).error());
  for (const Mountain& m : mountains) {
    // 4. the year's automatic carvings of the mountain
    auto carvings = load_carvings_of_year(call.db, args.year, m.scope);
    if (!carvings) return unexpected(std::move(carvings).error());
    if (carvings->empty()) continue;
    // 6.1 to 6.4 ranked as of the year asked for; today's faces in that order
    const std::vector<LegacyCandidate> ranked = legacy_ranking(*inputs, args.year, m.scope);
    auto rows = load_mountain_faces(call.db, m.scope);
    if (!rows) return unexpected(std::move(rows).error());
    std::vector<std::int64_t> faces_in_order;
    for (const LegacyCandidate& entry : ranked) {
      if (std::any_of(rows->begin(), rows->end(), [&](const MountainFaceRow& f) { return f.player_id == entry.player; }))
        faces_in_order.push_back(entry.player);
    }
    const SeasonsByPlayer seasons = group_seasons_by_player(inputs->seasons, m.scope);
    // 6.5 one card per carving whose player is ranked
    for (const CarvingRow& carving : *carvings) {
      const auto entry = std::find_if(ranked.begin(), ranked.end(),
                                      [&](const LegacyCandidate& c) { return c.player == carving.player_id; });
      if (entry == ranked.end()) continue;
      const auto at = std::find(faces_in_order.begin(), faces_in_order.end(), carving.player_id);
      auto record = build_legend_record(call.db, seasons, *entry, args.year, std::nullopt);
      if (!record) return unexpected(std::move(record).error());
      w.begin_object();
      w.member("scope", mountain_scope_text(m.scope.kind));
      w.member("scope_id", m.scope.id);
      w.member("title", m.title);
      w.key("rank");
      if (at == faces_in_order.end()) w.null();
      else w.integer(1 + (at - faces_in_order.begin()));
      w.key("face");
      write_legend_record(w, *record);
      write_int_or_null(w, "replaced_id", carving.replaced_id);
      write_text_or_null(w, "replaced", carving.replaced);
      w.end_object();
    }
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
