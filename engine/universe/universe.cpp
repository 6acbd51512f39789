/*
 * Holds the rules a league definition must meet and the texts that report a breach. The conference
 * and program checks look at one entry alone, so the CSV import can run them row by row;
 * validate_universe runs them again and adds what needs the whole universe: unique names, known
 * conferences and enough programs in each. Tests run in a fixed order, which decides the problem
 * reported when there are several.
 */
#include "engine/universe/universe.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/text.hpp"

namespace quill {

namespace {

// These checks know no file or line; a caller that does takes the message and adds them.
Problem problem(std::string message) { return Problem{std::nullopt, std::nullopt, std::move(message)}; }

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string& Naming::at(std::size_t i) {
  // The order must stay that of kNamingKeys, since validate_universe pairs field i with key i in
  // its message: index 2 is sweet_sixteen in both. There is no bounds check, so i must be below
  // kNamingCount.
  std::string* fields[] = {&playoff,        &first_four,   &sweet_sixteen,  &elite_eight,  &final_four,
                           &finals,         &player_of_year, &defensive_player_of_year, &freshman_of_year, &sixth_man,
                           &coach_of_year,  &all_american, &all_conference, &all_defense,  &position_award};
  return *fields[i];
}

// The cast lets both overloads share one field list; the other one only picks a field, and the
// result leaves as const again.
const std::string& Naming::at(std::size_t i) const { return const_cast<Naming*>(this)->at(i); }

Naming default_naming() {
  // The texts are matched to fields by position, so they must follow the order in which Naming
  // declares them.
  return Naming{"National Tournament",      "Opening Round",        "Regional Semifinals",   "Regional Finals",
                "National Semifinals",      "National Championship", "Player of the Year",
                "Defensive Player of the Year", "Freshman of the Year", "Sixth Man of the Year", "Coach of the Year",
                "All-National",             "All-Conference",       "All-Defense",           "Position Award"};
}

bool is_hex_color(std::string_view text) {
  // The length test comes first so that text[0] exists. "#3A3F44" has seven characters and passes;
  // "3A3F44" has six and fails.
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i)
    if (!is_hex(text[i])) return false;
  return true;
}

Result<void, Problem> check_conference(const Conference& c) {
  if (is_blank(c.abbrev) || is_blank(c.name)) return unexpected(problem("every conference needs an abbreviation and a name"));
  if (code_point_count(c.abbrev) > kMaxAbbrevChars)
    return unexpected(problem(fmt::format("{}: abbreviations are {} characters at most", c.abbrev, kMaxAbbrevChars)));
  return {};
}

Result<void, Problem> check_program(const Program& p) {
  // Without a school there would be no subject for the message, as in "a program: missing school".
  const std::string& who = p.school.empty() ? std::string("a program") : p.school;
  const std::pair<const std::string*, std::string_view> texts[] = {
      {&p.school, "school"}, {&p.nickname, "nickname"}, {&p.city, "city"}, {&p.state, "state"}};
  for (const auto& [text, key] : texts)
    if (is_blank(*text)) return unexpected(problem(fmt::format("{}: missing {}", who, key)));
  // Negated comparisons make NaN fail as well. The limits themselves, 90 and 180 either way, pass.
  if (!(std::fabs(p.lat) <= 90.0) || !(std::fabs(p.lon) <= 180.0))
    return unexpected(problem(fmt::format("{}: location {}, {} is off the map", p.school, plain_number(p.lat), plain_number(p.lon))));
  if (p.prestige > 99) return unexpected(problem(fmt::format("{}: prestige runs 0\u201399", p.school)));
  for (const std::string* color : {&p.primary, &p.secondary})
    if (!is_hex_color(*color)) return unexpected(problem(fmt::format("{}: {} isn't a #rrggbb color", p.school, *color)));
  return {};
}

Result<void, Problem> validate_universe(const Universe& u) {
  for (std::size_t i = 0; i < kNamingCount; ++i) {
    const std::string& t = u.naming.at(i);
    if (is_blank(t) || code_point_count(t) > kMaxNamingChars || has_control_character(t))
      return unexpected(problem(fmt::format("naming.{} needs 1\u2013100 characters without control characters", kNamingKeys[i])));
  }
  if (u.name.empty()) return unexpected(problem("the universe needs a name"));
  const std::size_t n = u.programs.size();
  if (n < kMinPrograms || n > kMaxPrograms)
    return unexpected(problem(fmt::format("{} programs; a universe needs {} to {}", n, kMinPrograms, kMaxPrograms)));

  // Abbreviations must differ by more than ASCII case: "ABC" and "abc" count as the same.
  std::set<std::string> abbrevs;
  for (const Conference& c : u.conferences) {
    if (auto r = check_conference(c); !r) return r;
    if (!abbrevs.insert(ascii_lower(c.abbrev)).second)
      return unexpected(problem(fmt::format("two conferences use {}", c.abbrev)));
  }
  // Programs must name a conference in its exact case, so the lower-cased set above can't serve:
  // with a conference "ABC", a program in "abc" is refused.
  std::set<std::string> exact;
  for (const Conference& c : u.conferences) exact.insert(c.abbrev);

  std::set<std::string> schools;
  std::map<std::string, std::size_t> counts;
  for (const Program& p : u.programs) {
    if (auto r = check_program(p); !r) return r;
    // School names are compared by the full Unicode mapping, so "École" and "école" are
    // duplicates.
    if (!schools.insert(unicode_lower(p.school)).second)
      return unexpected(problem(fmt::format("{} is listed twice", p.school)));
    if (!exact.contains(p.conference))
      return unexpected(problem(fmt::format("{} is in {}, which isn't a conference", p.school, p.conference)));
    counts[p.conference] += 1;
  }
  for (const Conference& c : u.conferences) {
    const auto it = counts.find(c.abbrev);
    // A conference that no program names has no entry in the map and counts as 0, which fails the
    // minimum of 4.
    const std::size_t count = it == counts.end() ? 0 : it->second;
    if (count < kMinConferencePrograms)
      return unexpected(problem(fmt::format("{} has {} program{}; conferences need at least {}", c.abbrev, count,
                                            count == 1 ? "" : "s", kMinConferencePrograms)));
  }
  return {};
}

std::string format_problem(const Problem& p) {
  // A line number without a file is left out.
  if (!p.file) return p.message;
  if (p.line) return fmt::format("{}, line {}: {}", *p.file, *p.line, p.message);
  return fmt::format("{}: {}", *p.file, p.message);
}

std::string debug_problem(const Problem& p) {
  return fmt::format("Problem {{ file: {}, line: {}, message: \"{}\" }}", p.file ? "\"" + *p.file + "\"" : std::string("absent"),
                     p.line ? std::to_string(*p.line) : std::string("absent"), p.message);
}

}  // namespace quill
