#include "app/legends/player_profile.hpp"

#include <algorithm>
#include <array>
#include <string>

#include <fmt/core.h>

#include "app/legends/json_entries.hpp"
#include "app/legends/player_history.hpp"
#include "app/tables/player_pages.hpp"
#include "app/views/json_members.hpp"
#include "app/views/roster_json.hpp"
#include "app/views/view_json.hpp"

namespace quill::app {
namespace {

// A stored position text, or the damaged save "unknown position: {}".
Result<Position, AppError> position_from_text(const std::string& text) {
  auto p = parse_position(text);
  if (!p) return unexpected(AppError::damaged(std::move(p).error()));
  return *p;
}

// "key": "PG" .. "C", or null.
void json_position_entry(json::Writer& w, std::string_view key, const std::optional<Position>& position) {
  if (position) w.member(key, position_name(*position));
  else w.member_null(key);
}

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
  std::optional<Position> playing;
  std::string_view class_label;
  std::string_view status;
  std::optional<Position> recruit_position;
  std::optional<CommitmentRow> signed_on;
  bool ability_shown = false;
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
  auto rows = load_spot_counts(c, player_id, year);
  if (!rows) return unexpected(std::move(rows).error());
  std::vector<std::pair<Position, std::int64_t>> counts;
  for (const SpotCount& s : *rows) {
    auto p = position_from_text(s.position);
    if (!p) return unexpected(std::move(p).error());
    counts.emplace_back(*p, s.count);
  }
  return playing_position(counts, listed);
}

Result<Profile, AppError> load_profile(db::Connection& c, std::int64_t player_id, std::int64_t year) {
  Profile out;
  out.id = player_id;
  // 3. who he is
  auto who = load_profile_identity(c, player_id);
  if (!who) return unexpected(std::move(who).error());
  if (!*who) return unexpected(AppError::damaged(fmt::format("no player {}", player_id)));
  out.who = std::move(**who);
  auto position = position_from_text(out.who.position);
  if (!position) return unexpected(std::move(position).error());
  out.position = *position;
  if (out.who.recruit_position) {
    auto p = position_from_text(*out.who.recruit_position);
    if (!p) return unexpected(std::move(p).error());
    out.recruit_position = *p;
  }
  // 4. his seasons
  const std::string name = out.who.first_name + ' ' + out.who.last_name;
  auto seasons = load_profile_seasons(c, player_id, year, out.who.hs_class, name);
  if (!seasons) return unexpected(std::move(seasons).error());
  out.seasons = std::move(seasons).value();
  // 5. where he stands
  out.status = profile_status(out.who.status, out.who.hs_class, year, out.seasons);
  out.class_label = profile_class(out.status, out.who.hs_class, year);
  // 6. the spot he plays, for a player on a roster this season
  if (out.status == "rostered") {
    auto playing = load_playing_position(c, player_id, out.position, year);
    if (!playing) return unexpected(std::move(playing).error());
    out.playing = *playing;
  }
  // 7. and 8. his commitment and his booster record
  auto signed_on = load_commitment(c, player_id);
  if (!signed_on) return unexpected(std::move(signed_on).error());
  out.signed_on = *signed_on;
  auto booster = load_booster_record(c, player_id);
  if (!booster) return unexpected(std::move(booster).error());
  out.booster = std::move(booster).value();
  // 9. his ability, hidden for recruits and unsigned players
  out.ability_shown = out.status != "recruit" && out.status != "unsigned";
  if (out.ability_shown) {
    out.ovr = overall_rating(out.playing.value_or(out.position), out.who.ratings);
    const bool departed = out.status == "left" || out.status == "graduated";
    auto history = load_rating_history(c, player_id, out.who.hs_class, out.seasons, departed,
                                       CurrentRatings{year, out.ovr, out.who.ratings});
    if (!history) return unexpected(std::move(history).error());
    out.rating_history = std::move(history).value();
  }
  // 10. this season's games
  auto games = load_game_log(c, player_id, year);
  if (!games) return unexpected(std::move(games).error());
  out.games = std::move(games).value();
  // 11. his honours; a kind the game does not know shows as an all-conference honour
  auto honors = load_honor_rows(c, player_id);
  if (!honors) return unexpected(std::move(honors).error());
  for (HonorRow& h : *honors) {
    out.honors.push_back(Honor{h.year, parse_award_kind(h.kind).value_or(AwardKind::AllConference),
                               std::move(h.conference), h.team, std::move(h.slot)});
  }
  // 12. his draft record
  auto draft = load_draft_record(c, player_id);
  if (!draft) return unexpected(std::move(draft).error());
  out.draft = *draft;
  return out;
}

void write_profile_program(json::Writer& w, const std::optional<ProfileProgram>& program) {
  if (!program) return w.member_null("program");
  w.key("program");
  w.begin_object();
  w.member("id", program->id);
  w.member("school", program->school);
  w.member("nickname", program->nickname);
  w.member("conference", program->conference);
  json_colors_entry(w, program->colors);
  w.end_object();
}

void write_profile_signed(json::Writer& w, const std::optional<CommitmentRow>& signed_on) {
  if (!signed_on) return w.member_null("signed");
  w.key("signed");
  w.begin_array();
  w.integer(signed_on->year);
  w.uinteger(signed_on->wave);
  w.end_array();
}

void write_profile_ratings(json::Writer& w, const Profile& p) {
  if (!p.ability_shown) {
    w.member_null("potential");
    w.member_null("ovr");
    w.member_null("ratings");
    return;
  }
  write_text_or_null(w, "potential", p.who.potential);
  w.member("ovr", p.ovr);
  w.key("ratings");
  w.begin_array();
  for (const std::int32_t r : p.who.ratings) w.integer(r);
  w.end_array();
}

void write_profile_honors(json::Writer& w, std::span<const Honor> honors) {
  w.key("honors");
  w.begin_array();
  for (const Honor& h : honors) {
    w.begin_object();
    w.member("year", h.year);
    json_award_kind_entry(w, h.kind);
    write_text_or_null(w, "conference", h.conference);
    w.member("team", static_cast<unsigned>(h.team));
    write_text_or_null(w, "slot", h.slot);
    w.end_object();
  }
  w.end_array();
}

void write_profile_booster(json::Writer& w, const std::optional<BoosterRecord>& booster) {
  if (!booster) return w.member_null("booster");
  w.key("booster");
  w.begin_object();
  w.member("program_id", booster->program_id);
  w.member("school", booster->school);
  w.member("joined", booster->joined);
  write_int_or_null(w, "left", booster->left);
  w.end_object();
}

}  // namespace

std::string_view profile_status(std::string_view stored, std::int64_t hs_class, std::int64_t year,
                                std::span<const ProfileSeason> seasons) {
  if (stored == "rostered") return hs_class == year ? "incoming" : "rostered";
  if (stored == "departed") return !seasons.empty() && seasons.back().year == hs_class + 4 ? "graduated" : "left";
  if (stored == "unsigned") return "unsigned";
  return "recruit";
}

std::string_view profile_class(std::string_view status, std::int64_t hs_class, std::int64_t year) {
  if (status == "rostered") return class_year_label(year, hs_class);
  if (status == "incoming") return "IN";
  return "--";
}

std::optional<Position> playing_position(std::span<const std::pair<Position, std::int64_t>> counts, Position listed) {
  std::array<std::int64_t, kPositionCount> by_spot{};
  std::int64_t total = 0;
  for (const auto& [position, count] : counts) {
    by_spot[position_index(position)] += count;
    total += count;
  }
  // 1. too few lines to say
  if (total < 10) return std::nullopt;
  // 2. the spot of most lines, the lower position on a tie
  const auto best = std::max_element(by_spot.begin(), by_spot.end());  // the first of equal counts
  const Position spot = kPositions[static_cast<std::size_t>(best - by_spot.begin())];
  // 3. only a spot other than his listed one, held in at least half of his lines
  if (spot == listed || *best * 2 < total) return std::nullopt;
  return spot;
}

Result<Json, AppError> player_profile(SaveCall& call, const PlayerIdArgs& args) {
  auto loaded = load_profile(call.db, args.player_id, call.game.year);
  if (!loaded) return unexpected(std::move(loaded).error());
  const Profile& p = *loaded;
  const ProfileIdentity& who = p.who;
  json::Writer w;
  w.begin_object();
  w.member("id", p.id);
  w.member("first_name", who.first_name);
  w.member("last_name", who.last_name);
  w.member("position", position_name(p.position));
  json_position_entry(w, "playing", p.playing);
  w.member("class", p.class_label);
  w.member("status", p.status);
  w.member("hand", who.hand);
  w.member("height", who.height);
  w.member("hometown", who.hometown);
  w.member("home_state", who.home_state);
  write_profile_program(w, who.program);
  write_optional_member(w, "stars", who.stars);
  write_optional_member(w, "national_rank", who.national_rank);
  write_optional_member(w, "position_rank", who.position_rank);
  json_position_entry(w, "recruit_position", p.recruit_position);
  write_profile_signed(w, p.signed_on);
  write_profile_ratings(w, p);
  write_profile_seasons(w, p.seasons);
  write_profile_games(w, p.games);
  write_rating_history(w, p.rating_history);
  write_profile_honors(w, p.honors);
  write_profile_booster(w, p.booster);
  json_draft_entry(w, p.draft);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
