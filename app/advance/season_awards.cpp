/*
 * Builds one list of award lines from the year's candidates, has the engine rank them, then walks
 * those rankings once per scope: the nation first, then each award conference. A chooser takes the
 * best ranked line that passes scope and eligibility, and sets of taken players keep a team from
 * naming someone twice. Awards are replaced before the finalists, which come from a separate
 * engine call over the same lines.
 */
#include "app/advance/season_awards.hpp"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/tables/awards.hpp"
#include "engine/league/awards.hpp"
#include "engine/ratings.hpp"

namespace quill::app {
namespace {

// A team's slots in fill order and the award positions each takes.
enum class Slot : std::uint8_t { G, F, C, PG, SG, SF, PF };
// Indexed by the enum's value, so the texts must stay in the order the slots are declared.
constexpr std::array<std::string_view, 7> kSlotTexts = {"G", "F", "C", "PG", "SG", "SF", "PF"};
// Two guards, two forwards and a center: a third guard is left out even when he ranks above both
// forwards.
constexpr std::array<Slot, 5> kTeamSlots = {Slot::G, Slot::G, Slot::F, Slot::F, Slot::C};
constexpr std::array<Slot, 5> kPositionSlots = {Slot::PG, Slot::SG, Slot::SF, Slot::PF, Slot::C};

bool fits(Slot slot, Position p) {
  switch (slot) {
    case Slot::G: return p == Position::PG || p == Position::SG;
    case Slot::F: return p == Position::SF || p == Position::PF;
    case Slot::C: return p == Position::C;
    case Slot::PG: return p == Position::PG;
    case Slot::SG: return p == Position::SG;
    case Slot::SF: return p == Position::SF;
    case Slot::PF: return p == Position::PF;
  }
  return false;
}

// Holds a reference to the shared award list and a view of the lines, so both must outlive it; a
// new one is made for each scope and appends to the same list.
struct Chooser {
  std::span<const AwardLine> lines;
  std::optional<std::int64_t> conference;  // none: national
  std::vector<AwardRow>& out;

  bool in_scope(const AwardLine& l) const { return !conference || l.conference_id == *conference; }

  void add(AwardKind kind, std::int64_t team, std::optional<Slot> slot, const AwardLine& l) {
    std::optional<std::string> text;
    if (slot) text = std::string(kSlotTexts[static_cast<std::size_t>(*slot)]);
    out.push_back(AwardRow{kind, conference, team, std::move(text), l.player_id, l.program_id});
  }

  template <class Eligible>
  void single(AwardKind kind, const AwardRanking& ranking, Eligible eligible) {
    // Rankings hold indexes into the lines, best first, so the first match wins. When nobody is
    // eligible the award is simply not given.
    for (const RankedLine& r : ranking) {
      const AwardLine& l = lines[r.line];
      if (in_scope(l) && eligible(l)) return add(kind, 1, std::nullopt, l);
    }
  }

  // Fills the slots in order, each with the first line in scope that fits and whose player
  // is not in `taken`; a slot no line fits stays empty.
  template <std::size_t N>
  void team(AwardKind kind, std::int64_t number, const AwardRanking& ranking, const std::array<Slot, N>& slots,
            std::set<std::int64_t>& taken) {
    for (const Slot slot : slots) {
      for (const RankedLine& r : ranking) {
        const AwardLine& l = lines[r.line];
        // The taken check goes by player rather than by line, so a player with lines at two
        // programs still fills one slot.
        if (!in_scope(l) || !fits(slot, l.position) || taken.contains(l.player_id)) continue;
        taken.insert(l.player_id);
        add(kind, number, slot, l);
        break;
      }
    }
  }
};

}  // namespace

Result<void, AppError> choose_season_awards(db::Connection& c, std::int64_t year) {
  // 2. the candidate lines
  QUILL_TRY(const auto rows, load_award_candidates(c, year));
  std::vector<AwardLine> lines;
  lines.reserve(rows.size());
  for (const AwardCandidateRow& r : rows) {
    auto listed = parse_position(r.listed);
    if (!listed) return unexpected(AppError::message(listed.error()));
    auto played = parse_position(r.played);
    // The position he played decides his slot; the listed one stands in when the played text can't
    // be parsed. An unreadable listed position fails the step even if the played one is good.
    lines.push_back(AwardLine{r.totals, r.player_id, r.program_id, r.conference_id, r.win_share,
                              played ? *played : *listed, year - r.hs_class == 1});
  }
  // 3. the rankings and the award conferences
  const AwardRankings rk = award_candidate_metrics(lines);
  // The empty scope comes first and stands for the nation.
  std::vector<std::optional<std::int64_t>> scopes{std::nullopt};
  for (const std::int64_t conf : award_conferences(lines)) scopes.emplace_back(conf);
  // 4. scope by scope
  std::vector<AwardRow> awards;
  for (const std::optional<std::int64_t>& scope : scopes) {
    Chooser ch{lines, scope, awards};
    ch.single(AwardKind::PlayerOfYear, rk.player, [](const AwardLine&) { return true; });
    ch.single(AwardKind::DefensivePlayerOfYear, rk.defensive, [](const AwardLine&) { return true; });
    // Same ranking as the main award, narrowed to players whose high school class is the year
    // before: class 2029 in season 2030.
    ch.single(AwardKind::FreshmanOfYear, rk.player, [](const AwardLine& l) { return l.freshman; });
    // Fewer than half his games started: of 30 games, 14 starts qualify and 15 do not. Doubling in
    // 64 bits keeps the product from wrapping.
    ch.single(AwardKind::SixthMan, rk.sixth_man,
              [](const AwardLine& l) { return l.totals.g > 0 && 2 * std::uint64_t{l.totals.gs} < l.totals.g; });
    if (!scope) {
      std::set<std::int64_t> on_a_team;  // nobody on two All-American teams
      for (std::int64_t t = 1; t <= 3; ++t) ch.team(AwardKind::AllAmerican, t, rk.player, kTeamSlots, on_a_team);
    } else {
      std::set<std::int64_t> taken;
      ch.team(AwardKind::AllConference, 1, rk.player, kTeamSlots, taken);
    }
    // A set of its own, so a place on an earlier team doesn't keep a player off the defensive one.
    std::set<std::int64_t> defenders;
    ch.team(AwardKind::AllDefense, 1, rk.defensive, kTeamSlots, defenders);
    for (const Slot slot : kPositionSlots) {
      // Emptied for each slot, so players already on a team can still win their position's award.
      std::set<std::int64_t> none;
      ch.team(AwardKind::PositionAward, 1, rk.player, std::array<Slot, 1>{slot}, none);
    }
  }
  // 1. and 5. the year's awards replaced
  if (auto r = replace_awards(c, year, awards); !r) return r;
  // 6. to 8. the finalists
  std::vector<FinalistRow> finalists;
  for (const Finalist& f : season_awards(lines)) {
    finalists.push_back(FinalistRow{f.kind, f.conference_id, f.rank, f.player_id, f.program_id});
  }
  return replace_award_finalists(c, year, finalists);
}

}  // namespace quill::app
