/*
 * Answers one conference's history as a JSON array. It loads the season rows and tournament
 * champions of the whole save, keeps those of the asked conference, and groups the seasons by
 * year. The years are then walked backwards, and one pass over a year's members finds both
 * champions, the bid count and the deepest run. The groups hold pointers into the loaded season
 * rows, so those must stay alive and unmoved until the last year is written.
 */
#include "app/history/conference_history.hpp"
#include "app/shared/id_args.hpp"

#include <map>

#include "common/json/out.hpp"

namespace quill::app {
namespace {

// A conference's year: its regular-season and tournament champions, its tournament bids and
// the member that went deepest.
struct ConferenceYear {
  std::int64_t year = 0;
  std::optional<TeamSeasonEntry> regular;
  std::optional<TeamSeasonEntry> tournament;
  std::uint32_t bids = 0;
  std::optional<TeamSeasonEntry> deepest;
};

constexpr json::Outs kConferenceYearOut{
    json::out("year", &ConferenceYear::year),
    json::out("regular", &ConferenceYear::regular),
    json::out("tournament", &ConferenceYear::tournament),
    json::out("bids", &ConferenceYear::bids),
    json::out("deepest", &ConferenceYear::deepest)};

}  // namespace

Result<Json, AppError> conference_history(SaveCall& call, const ConferenceIdArgs& args) {
  QUILL_TRY(auto seasons, load_history_seasons(call.db));
  QUILL_TRY(auto champions, load_conference_tournament_champions(call.db));

  std::map<std::int64_t, std::int64_t> champion_of_year;
  // Should a year have two champion rows for this conference, the later one replaces the earlier.
  for (const ConferenceTournamentChampion& t : champions)
    if (t.conference_id == args.conference_id) champion_of_year[t.year] = t.program_id;
  // A member is a program whose season was played in the conference.
  std::map<std::int32_t, std::vector<const HistorySeasonRow*>> by_year;
  for (const HistorySeasonRow& s : seasons)
    if (s.conference_id == args.conference_id) by_year[s.year].push_back(&s);

  json::Writer w;
  w.begin_array();
  for (auto it = by_year.rbegin(); it != by_year.rend(); ++it) {
    const auto& [year, members] = *it;
    const HistorySeasonRow* regular = nullptr;
    const HistorySeasonRow* tournament = nullptr;
    // With equal finishes the lower net rank holds this: ranks 12 and 8 leave the 8, whichever is
    // met first.
    const HistorySeasonRow* deepest = nullptr;
    std::uint32_t bids = 0;
    const auto champion = champion_of_year.find(year);
    for (const HistorySeasonRow* s : members) {
      if (!regular && s->conf_rank == 1) regular = s;
      if (!tournament && champion != champion_of_year.end() && s->program_id == champion->second) tournament = s;
      // Relies on Finish values being ordered. Both champion checks stand above this line so that
      // a member without a bid can still hold those titles.
      if (s->finish < Finish::FirstFour) continue;
      ++bids;
      // Equal finish and rank: the later record holds it.
      if (!deepest || s->finish > deepest->finish ||
          (s->finish == deepest->finish && net_rank_or_last(*s) <= net_rank_or_last(*deepest)))
        deepest = s;
    }
    const auto entry = [](const HistorySeasonRow* s) {
      return s ? std::optional<TeamSeasonEntry>(team_season_entry(*s)) : std::nullopt;
    };
    kConferenceYearOut.write(w, ConferenceYear{year, entry(regular), entry(tournament), bids, entry(deepest)});
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
