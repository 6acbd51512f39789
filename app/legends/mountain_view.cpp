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
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// How many players the view lists as next in line.
constexpr std::size_t kNextInLine = 5;

bool eligible_for_carving(const LegacyCandidate& c) {
  return c.seasons >= kCarveMinSeasons && c.production >= kCarveMinWinShares;
}

// The mountain view's answer.
struct MountainAnswer {
  std::vector<LegendRecord> faces;
  std::vector<LegendRecord> next;
  std::vector<MountainEventRow> events;
  bool editable = false;
  std::uint32_t seasons = 0;
};

constexpr json::Outs kMountainAnswerOut{
    json::out("faces", &MountainAnswer::faces),
    json::out("next", &MountainAnswer::next),
    json::out("events", &MountainAnswer::events),
    json::out("editable", &MountainAnswer::editable),
    json::out("seasons", &MountainAnswer::seasons)};

// One entry of the carvings list: the mountain, the face's place among today's faces (null
// once he is no longer one), his legend's card and the face he replaced.
struct CarvingCard {
  const Scope* scope = nullptr;
  const std::string* title = nullptr;
  std::optional<std::int64_t> rank;
  const LegendRecord* face = nullptr;
  const CarvingRow* carving = nullptr;
};

constexpr json::Outs kCarvingCardOut{
    json::out("scope", [](const CarvingCard& c) { return mountain_scope_text(c.scope->kind); }),
    json::out("scope_id", [](const CarvingCard& c) { return c.scope->id; }),
    json::out("title", [](const CarvingCard& c) -> const std::string& { return *c.title; }),
    json::out("rank", &CarvingCard::rank),
    json::out("face", [](const CarvingCard& c) -> const LegendRecord& { return *c.face; }),
    json::out("replaced_id", [](const CarvingCard& c) -> const auto& { return c.carving->replaced_id; }),
    json::out("replaced", [](const CarvingCard& c) -> const auto& { return c.carving->replaced; })};

// The user may edit only his own school's mountain, and only while it has a head coach.
Result<bool, AppError> editable(SaveCall& call, const Scope& scope) {
  const auto user = call.game.user_program_id;
  if (!user || scope.kind != MountainKind::Program || scope.id != *user) return false;
  QUILL_TRY(const auto coach, find_head_coach(call.db, *user));
  return coach.has_value();
}

}  // namespace

constexpr json::Outs kMountainEventOut{
    json::out("year", &MountainEventRow::year),
    json::out("player_id", &MountainEventRow::player_id),
    json::out("name", &MountainEventRow::name),
    json::out("school", &MountainEventRow::school),
    json::out("replaced_id", &MountainEventRow::replaced_id),
    json::out("replaced", &MountainEventRow::replaced),
    json::out("picked_by", &MountainEventRow::picked_by)};

void write_json(json::Writer& w, const MountainEventRow& event) { kMountainEventOut.write(w, event); }

ArgResult<MountainScopeArgs> MountainScopeArgs::read(const Args& a) {
  QUILL_TRY(const Scope scope, take_record_arg<Scope>(a, "scope", read_scope));
  return MountainScopeArgs{scope};
}

ArgResult<CarvingsYearArgs> CarvingsYearArgs::read(const Args& a) { return read_args<CarvingsYearArgs>(a, arg("year", &CarvingsYearArgs::year)); }

Result<Json, AppError> rushmore(SaveCall& call, const MountainScopeArgs& args) {
  const Scope& scope = args.scope;
  // 2. the scope's ranking as the save stands
  QUILL_TRY(const auto ranking, rank_mountain_now(call.db, call.game, scope));
  // 3. and 4. the faces, ranked by legacy; a face without a ranking entry is not shown
  QUILL_TRY(const auto rows, load_mountain_faces(call.db, scope));
  const auto is_face = [&](const LegacyCandidate& entry) {
    return std::any_of(rows.begin(), rows.end(), [&](const MountainFaceRow& f) { return f.player_id == entry.player; });
  };
  std::vector<const LegacyCandidate*> faces, next;
  for (const LegacyCandidate& entry : ranking.ranked) {
    if (is_face(entry)) faces.push_back(&entry);
  }
  // 5. next in line: eligible for carving, not a face, not pushed off by a pick
  QUILL_TRY(const auto barred, load_replaced_by_picks(call.db, scope));
  for (const LegacyCandidate& entry : ranking.ranked) {
    if (next.size() >= kNextInLine) break;
    if (!eligible_for_carving(entry) || barred.contains(entry.player) || is_face(entry)) continue;
    next.push_back(&entry);
  }
  // the cards, from the seasons in the scope of the players shown
  std::set<std::int64_t> shown;
  for (const LegacyCandidate* entry : faces) shown.insert(entry->player);
  for (const LegacyCandidate* entry : next) shown.insert(entry->player);
  const SeasonsByPlayer seasons = group_seasons_of_players(ranking.inputs->seasons, scope, shown);
  MountainAnswer answer;
  for (const LegacyCandidate* entry : faces) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const MountainFaceRow& f) { return f.player_id == entry->player; });
    QUILL_TRY(auto record, build_legend_record(call.db, seasons, *entry, row->year, row->picked_by));
    answer.faces.push_back(std::move(record));
  }
  for (const LegacyCandidate* entry : next) {
    QUILL_TRY(auto record, build_legend_record(call.db, seasons, *entry, std::nullopt, std::nullopt));
    answer.next.push_back(std::move(record));
  }
  // 6. to 8. the log, the seasons completed and whether the user may edit it
  QUILL_TRY(answer.events, load_mountain_events(call.db, scope));
  QUILL_TRY(answer.seasons, count_completed_seasons(call.db));
  QUILL_TRY(answer.editable, editable(call, scope));

  json::Writer w;
  kMountainAnswerOut.write(w, answer);
  return json_from(w);
}

Result<Json, AppError> rushmore_candidates(SaveCall& call, const NoArgs&) {
  const Scope scope{MountainKind::Program, call.program_id()};
  QUILL_TRY(const auto ranking, rank_mountain_now(call.db, call.game, scope));
  const SeasonsByPlayer seasons = group_seasons_by_player(ranking.inputs->seasons, scope);
  std::vector<LegendRecord> records;
  records.reserve(ranking.ranked.size());
  for (const LegacyCandidate& entry : ranking.ranked) {
    QUILL_TRY(auto record, build_legend_record(call.db, seasons, entry, std::nullopt, std::nullopt));
    records.push_back(std::move(record));
  }
  json::Writer w;
  json::write_any(w, records);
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
  QUILL_TRY(const auto school, load_user_school(call.db, *call.game.user_program_id));
  struct Mountain {
    Scope scope;
    std::string title;
  };
  const std::array<Mountain, 3> mountains = {{
      {{MountainKind::National, 0}, "National"},
      {{MountainKind::Conference, school.conference_id}, school.conference},
      {{MountainKind::Program, *call.game.user_program_id}, school.school},
  }};
  // 5. the legacy data, read once
  QUILL_TRY(const auto inputs, load_legacy_inputs(call.db, call.game));
  for (const Mountain& m : mountains) {
    // 4. the year's automatic carvings of the mountain
    QUILL_TRY(const auto carvings, load_carvings_of_year(call.db, args.year, m.scope));
    if (carvings.empty()) continue;
    // 6.1 to 6.4 ranked as of the year asked for; today's faces in that order
    QUILL_TRY(const auto ranked, kept_legacy_ranking(call.db, call.game, args.year, m.scope));
    QUILL_TRY(const auto rows, load_mountain_faces(call.db, m.scope));
    std::vector<std::int64_t> faces_in_order;
    for (const LegacyCandidate& entry : ranked) {
      if (std::any_of(rows.begin(), rows.end(), [&](const MountainFaceRow& f) { return f.player_id == entry.player; }))
        faces_in_order.push_back(entry.player);
    }
    std::set<std::int64_t> carved;
    for (const CarvingRow& carving : carvings) carved.insert(carving.player_id);
    const SeasonsByPlayer seasons = group_seasons_of_players(inputs->seasons, m.scope, carved);
    // 6.5 one card per carving whose player is ranked
    for (const CarvingRow& carving : carvings) {
      const auto entry = std::find_if(ranked.begin(), ranked.end(),
                                      [&](const LegacyCandidate& c) { return c.player == carving.player_id; });
      if (entry == ranked.end()) continue;
      const auto at = std::find(faces_in_order.begin(), faces_in_order.end(), carving.player_id);
      QUILL_TRY(const auto record, build_legend_record(call.db, seasons, *entry, args.year, std::nullopt));
      const std::optional<std::int64_t> rank =
          at == faces_in_order.end() ? std::nullopt : std::optional<std::int64_t>(1 + (at - faces_in_order.begin()));
      kCarvingCardOut.write(w, CarvingCard{&m.scope, &m.title, rank, &record, &carving});
    }
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
