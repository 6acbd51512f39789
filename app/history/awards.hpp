#pragma once
// The player awards and finalists as every award screen shows them: the player with his
// position and class, his school with its colours, a one-line stat summary, six further
// figures and the key the front end draws his face from; and the `awards` command, one
// season's awards, national first.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/tables/award_entries.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/win_shares.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

// (value, label)
using ExtraStat = std::pair<std::string, std::string>;

struct AwardEntry {
  std::int64_t year = 0;
  AwardKind kind = AwardKind::PlayerOfYear;
  std::optional<std::int64_t> conference_id;  // none: a national award
  std::optional<std::string> conference;
  std::uint8_t team = 1;
  std::optional<std::string> slot;
  std::int64_t player_id = 0;
  std::string name;
  Position position = Position::SF;
  std::string class_year;  // "FR", "SO", "JR", "SR" or "--"
  std::int64_t program_id = 0;
  std::string school;
  std::string nickname;
  ProgramColors colors;
  std::string line;
  std::string face_key;
  std::array<ExtraStat, 6> extra_stats;
};

// The entries of the list, with the baselines of every season read once; `current_year` is the
// game row's. A stored award key or position that names none is a damaged save.
Result<std::vector<AwardEntry>, AppError> load_award_entries(db::Connection& c, std::int64_t current_year,
                                                             AwardList list, std::span<const std::int64_t> params);

// "12.3 PPG, 4.5 RPG, 6.7 APG", or for the defensive awards "1.2 SPG, 0.8 BPG, 7.1 RPG";
// "---" for each figure without a game.
std::string award_stat_line(AwardKind kind, const StatTotals& t);
std::array<ExtraStat, 6> award_extra_stats(AwardKind kind, const StatTotals& t, const WinShares& ws,
                                           const std::optional<LeagueBaseline>& baseline);
// ".456", "1.000", "---" without an attempt.
std::string format_shooting_pct(std::uint32_t made, std::uint32_t attempts);

// An entry as an object value.
void write_json(json::Writer& w, const AwardEntry& e);
// A JSON array of entry objects, "[]" when empty.
void write_award_entries(json::Writer& w, std::span<const AwardEntry> entries);
Json award_entries_reply(std::span<const AwardEntry> entries);

struct AwardYearArgs {
  std::int64_t year = 0;
  static ArgResult<AwardYearArgs> read(const Args& a);
};

// Every player award of the year, national first, then each conference's by tier and name.
Result<Json, AppError> awards(SaveCall& call, const AwardYearArgs& args);

}  // namespace quill::app
