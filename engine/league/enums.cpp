/*
 * Converts league enums and booster wishes between their text and typed forms, and gives the day
 * offsets of tournament rounds. Most parsers return no value for unknown text, parse_phase returns
 * an error message and parse_persona falls back to a default.
 */
#include "engine/league/enums.hpp"

#include <fmt/format.h>

#include "common/panic.hpp"

namespace quill {

std::string_view facility_kind_label(FacilityKind v) {
  // Indexed by the enum's numeric value, so a new or moved FacilityKind needs the same change
  // here.
  static constexpr std::array<std::string_view, 5> labels{"Arena", "Locker Room", "Practice Facility",
                                                          "Performance Center", "Arena Upgrades"};
  return labels[static_cast<std::size_t>(v)];
}

Result<Phase, std::string> parse_phase(std::string_view text) {
  if (auto p = enum_from_name<Phase>(text)) return *p;
  return unexpected(fmt::format("unknown phase '{}'", text));
}

std::optional<Finish> parse_finish(std::string_view text) { return enum_from_name<Finish>(text); }
std::optional<AwardKind> parse_award_kind(std::string_view text) { return enum_from_name<AwardKind>(text); }
std::optional<FacilityKind> parse_facility_kind(std::string_view text) {
  return enum_from_name<FacilityKind>(text);
}
std::optional<Stage> parse_stage(std::string_view text) { return enum_from_name<Stage>(text); }

Persona parse_persona(std::string_view text) {
  if (text == "builder") return Persona::Builder;
  if (text == "win_now") return Persona::WinNow;
  // Any other text, including an empty one, ends up here, so a misspelt persona goes unnoticed by
  // the caller.
  return Persona::Frugal;
}

namespace {

// Digits only, after at most one leading '+', at least one digit, at most 2^32 - 1.
std::optional<std::uint32_t> parse_u32(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so n is at most 2^32 - 1 before the next multiplication and 64
    // bits cannot wrap, however long the text.
    if (n > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(n);
}

}  // namespace

std::optional<Wish> parse_wish(std::string_view text) {
  // Text with a colon never reaches the plain keys below: "wins:20" is a wish for 20 wins, while
  // "wins:" and "postseason:" give none.
  if (const auto colon = text.find(':'); colon != std::string_view::npos) {
    const auto prefix = text.substr(0, colon);
    const auto rest = text.substr(colon + 1);
    if (prefix == "wins") {
      if (auto n = parse_u32(rest)) return wish_wins(*n);
      return std::nullopt;
    }
    if (prefix == "project") {
      if (auto k = parse_facility_kind(rest)) return wish_project(*k);
      return std::nullopt;
    }
    return std::nullopt;
  }
  if (text == "conference_title") return wish_of(WishKind::ConferenceTitle);
  if (text == "postseason") return wish_of(WishKind::Postseason);
  if (text == "final_four") return wish_of(WishKind::FinalFour);
  return std::nullopt;
}

// Writes the form that parse_wish reads, so the literals in both must change together. The key is
// normalised: "wins:+20" parses and comes back as "wins:20".
std::string wish_key(const Wish& wish) {
  switch (wish.kind) {
    case WishKind::Project: return fmt::format("project:{}", facility_kind_name(wish.facility));
    case WishKind::ConferenceTitle: return "conference_title";
    case WishKind::Postseason: return "postseason";
    case WishKind::FinalFour: return "final_four";
    case WishKind::Wins: return fmt::format("wins:{}", wish.wins);
  }
  // Reached only when kind holds a value outside the cases above.
  panic("unknown wish kind");
}

// Display text only; parse_wish does not accept these strings.
std::string wish_label(const Wish& wish) {
  switch (wish.kind) {
    case WishKind::Project: return fmt::format("Build: {}", facility_kind_label(wish.facility));
    case WishKind::ConferenceTitle: return "Win the conference";
    case WishKind::Postseason: return "Make the national tournament";
    case WishKind::FinalFour: return "Reach the national semifinals";
    case WishKind::Wins: return fmt::format("Win {} games", wish.wins);
  }
  panic("unknown wish kind");
}

// Days count from the start of the stage. The rounds argument matters only for the conference
// stage, where 3 rounds give 0, 1, 2; the other stages have fixed lists, and the regular season
// has none.
std::vector<std::int32_t> stage_round_days(Stage stage, std::size_t rounds) {
  std::vector<std::int32_t> fixed;
  switch (stage) {
    case Stage::Regular: return {};
    case Stage::Conference: {
      std::vector<std::int32_t> days(rounds);
      for (std::size_t r = 0; r < rounds; ++r) days[r] = static_cast<std::int32_t>(r);
      return days;
    }
    case Stage::FirstFour: fixed = {0}; break;
    case Stage::Region: fixed = {0, 2, 7, 9}; break;
    case Stage::FinalFour: fixed = {0, 2}; break;
  }
  return fixed;
}

}  // namespace quill
