/*
 * Answers with one player's whole page as a single JSON object. load_profile first gathers all of
 * it into a Profile, and only then does player_profile write, so a failed load returns its error
 * before any output is begun. Within the load the order counts: the seasons help to settle the
 * status, and the status decides whether a playing position is looked up and whether ability and
 * rating history are filled in. The order of the write calls is the order of the members in the
 * answer.
 */
#include "app/legends/player_profile.hpp"

#include <algorithm>
#include <array>
#include <string>

#include <fmt/core.h>

#include "app/legends/player_history.hpp"
#include "app/shared/id_args.hpp"
#include "app/shared/roster_json.hpp"
#include "app/tables/player_pages.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// A stored position text, or the damaged save "unknown position: {}".
Result<Position, AppError> position_from_text(const std::string& text) {
  auto p = parse_position(text);
  if (!p) return unexpected(AppError::damaged(std::move(p).error()));
  return *p;
}

// An honour ready to write: its kind is already parsed, where the stored row still holds text.
struct Honor {
  std::int64_t year = 0;
  AwardKind kind = AwardKind::AllConference;
  std::optional<std::string> conference;
  std::uint8_t team = 1;
  std::optional<std::string> slot;
};

// Everything the answer shows, loaded under the lock.
struct Profile {
  std::int64_t id = 0;
  ProfileIdentity who;
  Position position = Position::PG;
  // Set only for a player whose derived status is rostered and who mostly plays a spot other than
  // his listed one.
  std::optional<Position> playing;
  std::string_view class_label;
  // Points at one of the literals profile_status returns, so it stays valid when the Profile is
  // returned or moved.
  std::string_view status;
  std::optional<Position> recruit_position;
  std::optional<CommitmentRow> signed_on;
  bool ability_shown = false;
  // Stays 0 while ability_shown is false, so that flag must be checked before the number is used.
  std::int32_t ovr = 0;
  std::vector<ProfileSeason> seasons;
  std::vector<GameLogEntry> games;
  std::vector<RatingPoint> rating_history;
  std::vector<Honor> honors;
  std::optional<BoosterRecord> booster;
  std::optional<RosterDraft> draft;
};

Result<std::optional<Position>, AppError> load_playing_position(db::Connection& c, std::int64_t player_id,
                                                                 Position listed, std::int64_t year) {
  QUILL_TRY(const auto rows, load_spot_counts(c, player_id, year));
  std::vector<std::pair<Position, std::int64_t>> counts;
  for (const SpotCount& s : rows) {
    // One spot text that is no position fails the whole profile as a damaged save; the line is not
    // skipped.
    QUILL_TRY(const Position p, position_from_text(s.position));
    counts.emplace_back(p, s.count);
  }
  return playing_position(counts, listed);
}

Result<Profile, AppError> load_profile(db::Connection& c, std::int64_t player_id, std::int64_t year) {
  Profile out;
  out.id = player_id;
  // 3. who he is
  QUILL_TRY(auto who, load_profile_identity(c, player_id));
  // An id without a player is an error here, unlike in player_history, which answers with an empty
  // array.
  if (!who) return unexpected(AppError::damaged(fmt::format("no player {}", player_id)));
  out.who = std::move(*who);
  QUILL_TRY(out.position, position_from_text(out.who.position));
  if (out.who.recruit_position) {
    QUILL_TRY(out.recruit_position, position_from_text(*out.who.recruit_position));
  }
  // 4. his seasons
  const std::string name = out.who.first_name + ' ' + out.who.last_name;
  // Must come before the status: the last of these seasons tells a graduate from a player who left
  // early.
  QUILL_TRY(out.seasons, load_profile_seasons(c, player_id, year, out.who.hs_class, name));
  // 5. where he stands
  out.status = profile_status(out.who.status, out.who.hs_class, year, out.seasons);
  // Takes the derived status, not the stored one. An incoming player is stored as rostered and
  // would otherwise get a class label in place of "IN".
  out.class_label = profile_class(out.status, out.who.hs_class, year);
  // 6. the spot he plays, for a player on a roster this season
  if (out.status == "rostered") {
    // An incoming player does not get here, although his stored status is rostered too, so his
    // playing position stays null.
    QUILL_TRY(out.playing, load_playing_position(c, player_id, out.position, year));
  }
  // 7. and 8. his commitment and his booster record
  QUILL_TRY(out.signed_on, load_commitment(c, player_id));
  QUILL_TRY(out.booster, load_booster_record(c, player_id));
  // 9. his ability, hidden for recruits and unsigned players
  out.ability_shown = out.status != "recruit" && out.status != "unsigned";
  if (out.ability_shown) {
    // The spot he really plays comes before the listed one, so the same ratings can give a
    // different overall once he has moved. The playing position therefore has to be loaded by now.
    out.ovr = overall_rating(out.playing.value_or(out.position), out.who.ratings);
    const bool departed = out.status == "left" || out.status == "graduated";
    // The current ratings passed in become a point only when he has no development rows; otherwise
    // the points come from the rows alone.
    QUILL_TRY(out.rating_history, load_rating_history(c, player_id, out.who.hs_class, out.seasons, departed,
                                                      CurrentRatings{year, out.ovr, out.who.ratings}));
  }
  // 10. this season's games
  QUILL_TRY(out.games, load_game_log(c, player_id, year));
  // 11. his honours; a kind the game does not know shows as an all-conference honour
  QUILL_TRY(auto honors, load_honor_rows(c, player_id));
  // Not const, because the conference and slot texts are moved out of the rows, which are not used
  // again.
  for (HonorRow& h : honors) {
    out.honors.push_back(Honor{h.year, parse_award_kind(h.kind).value_or(AwardKind::AllConference),
                               std::move(h.conference), h.team, std::move(h.slot)});
  }
  // 12. his draft record
  QUILL_TRY(out.draft, load_draft_record(c, player_id));
  return out;
}

// The page up to his home state.
constexpr json::Outs kProfileHeadOut{
    json::out("id", &Profile::id),
    json::out("first_name", [](const Profile& p) -> const std::string& { return p.who.first_name; }),
    json::out("last_name", [](const Profile& p) -> const std::string& { return p.who.last_name; }),
    json::out("position", &Profile::position),
    json::out("playing", &Profile::playing),
    json::out("class", &Profile::class_label),
    json::out("status", &Profile::status),
    json::out("hand", [](const Profile& p) -> const std::string& { return p.who.hand; }),
    json::out("height", [](const Profile& p) { return p.who.height; }),
    json::out("hometown", [](const Profile& p) -> const std::string& { return p.who.hometown; }),
    json::out("home_state", [](const Profile& p) -> const std::string& { return p.who.home_state; })};

// After his program: his recruiting facts, his signing as [year, wave] and his ability, null
// throughout where it is hidden.
constexpr json::Outs kProfileRecruitOut{
    json::out("stars", [](const Profile& p) { return p.who.stars; }),
    json::out("national_rank", [](const Profile& p) { return p.who.national_rank; }),
    json::out("position_rank", [](const Profile& p) { return p.who.position_rank; }),
    json::out("recruit_position", &Profile::recruit_position),
    json::out("signed",
              [](const Profile& p) {
                // Stays empty without a commitment, which keeps null apart from a pair. A signing
                // in 2030 in wave 2 gives [2030, 2].
                std::optional<std::vector<std::int64_t>> pair;
                if (p.signed_on) pair = std::vector<std::int64_t>{p.signed_on->year, std::int64_t{p.signed_on->wave}};
                return pair;
              }),
    json::out("potential",
              [](const Profile& p) { return p.ability_shown ? p.who.potential : std::optional<std::string>(); }),
    json::out("ovr", [](const Profile& p) { return p.ability_shown ? std::optional<std::int32_t>(p.ovr) : std::nullopt; }),
    json::out("ratings", [](const Profile& p) {
      std::optional<std::vector<std::int32_t>> ratings;
      if (p.ability_shown) ratings.emplace(p.who.ratings.begin(), p.who.ratings.end());
      return ratings;
    })};

constexpr json::Outs kProfileProgramOut{
    json::out("id", &ProfileProgram::id),
    json::out("school", &ProfileProgram::school),
    json::out("nickname", &ProfileProgram::nickname),
    json::out("conference", &ProfileProgram::conference)};

constexpr json::Outs kHonorOut{
    json::out("year", &Honor::year),
    json::out("kind", &Honor::kind),
    json::out("conference", &Honor::conference),
    json::out("team", &Honor::team),
    json::out("slot", &Honor::slot)};

constexpr json::Outs kBoosterOut{
    json::out("program_id", &BoosterRecord::program_id),
    json::out("school", &BoosterRecord::school),
    json::out("joined", &BoosterRecord::joined),
    json::out("left", &BoosterRecord::left)};

// "program": {id, school, nickname, conference, colors}, or null.
void write_profile_program(json::Writer& w, const std::optional<ProfileProgram>& program) {
  // The member is written even without a program, so a reader finds the key in each answer.
  if (!program) return w.member_null("program");
  w.key("program");
  w.begin_object();
  // Writes the members without braces of their own, which lets the colours join the same object
  // before it is closed.
  kProfileProgramOut.write_members(w, *program);
  json_colors_entry(w, program->colors);
  w.end_object();
}

void write_profile_honors(json::Writer& w, std::span<const Honor> honors) {
  w.key("honors");
  w.begin_array();
  for (const Honor& h : honors) kHonorOut.write(w, h);
  w.end_array();
}

void write_profile_booster(json::Writer& w, const std::optional<BoosterRecord>& booster) {
  if (!booster) return w.member_null("booster");
  w.key("booster");
  kBoosterOut.write(w, *booster);
}

}  // namespace

// Derives the shown status from the stored one. The seasons must be in year order, as only the
// last is looked at.
std::string_view profile_status(std::string_view stored, std::int64_t hs_class, std::int64_t year,
                                std::span<const ProfileSeason> seasons) {
  // A player of the high school class of 2030 is incoming while the game is in 2030 and rostered
  // in any other year.
  if (stored == "rostered") return hs_class == year ? "incoming" : "rostered";
  // Graduating takes a last season exactly four years after high school: class of 2030 with a last
  // season of 2034. A last season of 2032, or no season at all, gives "left".
  if (stored == "departed") return !seasons.empty() && seasons.back().year == hs_class + 4 ? "graduated" : "left";
  if (stored == "unsigned") return "unsigned";
  // Any other stored text ends up here, an unknown one included, and such a player's ability is
  // hidden on the page.
  return "recruit";
}

std::string_view profile_class(std::string_view status, std::int64_t hs_class, std::int64_t year) {
  if (status == "rostered") return class_year_label(year, hs_class);
  if (status == "incoming") return "IN";
  return "--";
}

// Finds the spot a player really holds from his counted lines, or nothing when the listed position
// will do. Fewer than ten lines give no answer, which also covers an empty list: there each count
// is 0, and the half test further down would let the first position through.
std::optional<Position> playing_position(std::span<const std::pair<Position, std::int64_t>> counts, Position listed) {
  std::array<std::int64_t, kPositionCount> by_spot{};
  std::int64_t total = 0;
  for (const auto& [position, count] : counts) {
    // Adds up instead of assigning, so a position may appear in more than one pair.
    by_spot[position_index(position)] += count;
    total += count;
  }
  // 1. too few lines to say
  if (total < 10) return std::nullopt;
  // 2. the spot of most lines, the lower position on a tie
  const auto best = std::max_element(by_spot.begin(), by_spot.end());  // the first of equal counts
  // Turns the array index back into a position, which holds only while kPositions lists them in
  // the order position_index numbers them.
  const Position spot = kPositions[static_cast<std::size_t>(best - by_spot.begin())];
  // 3. only a spot other than his listed one, held in at least half of his lines
  if (spot == listed || *best * 2 < total) return std::nullopt;
  // Exactly half is enough: 7 of 14 lines pass, since 14 is not below 14. Doubling the count
  // avoids rounding: 7 of 15 fail, as 14 is below 15, though 15 / 2 in whole numbers would be 7.
  return spot;
}

Result<Json, AppError> player_profile(SaveCall& call, const PlayerIdArgs& args) {
  QUILL_TRY(const Profile p, load_profile(call.db, args.player_id, call.game.year));
  json::Writer w;
  w.begin_object();
  kProfileHeadOut.write_members(w, p);
  write_profile_program(w, p.who.program);
  kProfileRecruitOut.write_members(w, p);
  write_profile_seasons(w, p.seasons);
  write_profile_games(w, p.games);
  // For hidden ability the points were not loaded, so this writes an empty array where the overall
  // and the ratings show null.
  write_rating_history(w, p.rating_history);
  write_profile_honors(w, p.honors);
  write_profile_booster(w, p.booster);
  json_draft_entry(w, p.draft);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
