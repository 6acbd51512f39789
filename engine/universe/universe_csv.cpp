/*
 * Reads universes from CSV text and writes their programs and conferences back as CSV. parse_csv
 * splits text into records that remember their starting line; the import finds columns by header
 * name, converts and checks the program rows, then takes conferences from their own text or
 * derives them from the programs. Row faults are reported with file and line, and
 * validate_universe has the last word on the whole. The writers quote cells the way parse_csv
 * unquotes them.
 */
#include "engine/universe/universe_csv.hpp"

#include <fmt/format.h>

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/text.hpp"

namespace quill {

namespace {

constexpr std::string_view kPrograms = "programs.csv";
constexpr std::string_view kConferences = "conferences.csv";

// A null line marks a fault of the file as a whole.
Problem at(std::string_view file, std::optional<std::uint64_t> line, std::string message) {
  return Problem{std::string(file), line, std::move(message)};
}

// A record shorter than the header gives an empty text here, so a cell that isn't there is treated
// like a blank one.
std::string field_or_empty(const CsvRecord& r, std::optional<std::size_t> col) {
  if (!col || *col >= r.fields.size()) return {};
  return std::string(trim_white_space(r.fields[*col]));
}

bool ascii_iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::vector<CsvRecord> parse_csv(std::string_view text) {
  std::vector<CsvRecord> records;
  // A leading byte order mark would otherwise become part of the first header name, and that
  // column would not be found.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  std::uint64_t line = 1, start = 1;

  auto end_record = [&] {
    fields.push_back(std::move(field));
    field.clear();
    // A blank line yields a single blank field and is dropped; a line holding just a comma yields
    // two fields and is kept.
    if (!(fields.size() == 1 && is_blank(fields[0]))) records.push_back(CsvRecord{start, std::move(fields)});
    fields.clear();
  };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        // Two quotes inside a quoted field stand for one, and the second is skipped: "a""b" reads
        // as a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    switch (c) {
      case '\n':
        // The record must be stored before `start` moves on to the next line.
        end_record();
        ++line;
        start = line;
        break;
      // Dropped outside quotes, so CRLF and LF files give the same fields; inside quotes it is
      // kept as text.
      case '\r':
        break;
      case ',':
        fields.push_back(std::move(field));
        field.clear();
        break;
      case '"':
        // A quote opens a quoted field only when nothing but white space precedes it, and that
        // space is discarded. Later in a field it is an ordinary character, as in 6"x.
        if (is_blank(field)) {
          field.clear();
          quoted = true;
        } else {
          field += c;
        }
        break;
      default:
        field += c;
    }
  }
  // Stores a last record that has no line break after it. When the text ends in a line break both
  // are empty, and no extra record appears.
  if (!field.empty() || !fields.empty()) end_record();
  return records;
}

std::optional<std::size_t> find_column(const std::vector<std::string>& header, std::string_view name) {
  // If a header repeats a name, the first such column wins.
  for (std::size_t i = 0; i < header.size(); ++i)
    if (ascii_iequal(header[i], name)) return i;
  return std::nullopt;
}

std::optional<double> parse_csv_number(std::string_view t) {
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    neg = t[i] == '-';
    ++i;
  }
  const std::string rest = ascii_lower(t.substr(i));
  // Infinities and NaN are returned as numbers, so callers must apply their own range test,
  // written so that NaN fails.
  if (rest == "inf" || rest == "infinity") return neg ? -INFINITY : INFINITY;
  if (rest == "nan") return NAN;
  std::size_t j = i, int_digits = 0, frac_digits = 0;
  while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++int_digits;
  if (j < t.size() && t[j] == '.') {
    ++j;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++frac_digits;
  }
  // A digit is needed on at least one side of the point: "5." and ".5" pass, "." doesn't.
  if (int_digits + frac_digits == 0) return std::nullopt;
  if (j < t.size() && (t[j] == 'e' || t[j] == 'E')) {
    ++j;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t exp_digits = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++exp_digits;
    // An exponent mark needs digits after it: "1e-3" passes, "1e" is refused.
    if (exp_digits == 0) return std::nullopt;
  }
  // Anything left over refuses the whole text, so "41.8N" is not read as 41.8.
  if (j != t.size()) return std::nullopt;
  // strtod reads exactly this form (decimal, correctly rounded; overflow gives infinity), but
  // it follows the process locale's decimal point, which the window toolkit sets from the
  // user's environment: read in the "C" locale so that "41.878" means the same everywhere.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  // strtod_l needs a terminating null, which a string_view doesn't promise. The copy includes the
  // sign skipped above.
  const std::string s(t);
  return strtod_l(s.c_str(), nullptr, c_locale);
}

Result<double, Problem> parse_number_cell(const CsvRecord& record, std::uint64_t line, std::size_t column,
                                          std::string_view label) {
  const std::string text = field_or_empty(record, column);
  if (auto v = parse_csv_number(text)) return *v;
  return unexpected(at(kPrograms, line, fmt::format("{} \"{}\" isn't a number", label, text)));
}

Result<std::string, Problem> parse_color_cell(const CsvRecord& record, std::uint64_t line, bool present,
                                              std::size_t column, std::string_view fallback) {
  // `present` must be tested first: for a missing column the import passes column 0, which belongs
  // to some other field.
  if (!present || column >= record.fields.size() || is_blank(record.fields[column])) return std::string(fallback);
  std::string text(trim_white_space(record.fields[column]));
  // The "#" is optional in the file and letters end up in upper case: "3a3f44" becomes "#3A3F44".
  if (!text.starts_with('#')) text.insert(text.begin(), '#');
  if (!is_hex_color(text)) return unexpected(at(kPrograms, line, fmt::format("{} isn't a #rrggbb color", text)));
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

Result<Universe, Problem> import_universe_csv(std::string_view name, std::string_view programs_text,
                                              std::optional<std::string_view> conferences_text) {
  const std::vector<CsvRecord> rows = parse_csv(programs_text);
  if (rows.empty()) return unexpected(at(kPrograms, std::nullopt, "the file is empty"));
  const auto& header = rows[0].fields;
  // The order fixes the indexes used below, from cols[0] for the conference to cols[6] for the
  // longitude.
  static constexpr std::string_view kRequired[] = {"conference", "school", "nickname", "city", "state", "lat", "lon"};
  std::optional<std::size_t> cols[7];
  for (std::size_t i = 0; i < 7; ++i) {
    cols[i] = find_column(header, kRequired[i]);
    if (!cols[i]) return unexpected(at(kPrograms, 1, fmt::format("no \"{}\" column", kRequired[i])));
  }
  const auto prestige_col = find_column(header, "prestige");
  const auto primary_col = find_column(header, "primary");
  const auto secondary_col = find_column(header, "secondary");

  Universe u;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRecord& rec = rows[r];
    const std::uint64_t line = rec.line;
    Program p;
    // Stays in force when the prestige column is missing or the cell is blank.
    p.prestige = 40;
    if (prestige_col && *prestige_col < rec.fields.size() && !is_blank(rec.fields[*prestige_col])) {
      const std::string text(trim_white_space(rec.fields[*prestige_col]));
      const auto v = parse_csv_number(text);
      if (!v) return unexpected(at(kPrograms, line, fmt::format("prestige \"{}\" isn't a number", text)));
      // The range is tested before rounding, so 99.4 is refused rather than rounded to 99, and NaN
      // never reaches the cast. Halves round up: 62.5 becomes 63.
      if (!(*v >= 0.0 && *v <= 99.0)) return unexpected(at(kPrograms, line, "prestige runs 0\u201399"));
      p.prestige = static_cast<std::uint8_t>(std::round(*v));
    }
    p.conference = field_or_empty(rec, cols[0]);
    p.school = field_or_empty(rec, cols[1]);
    p.nickname = field_or_empty(rec, cols[2]);
    p.city = field_or_empty(rec, cols[3]);
    p.state = field_or_empty(rec, cols[4]);
    QUILL_TRY(p.lat, parse_number_cell(rec, line, *cols[5], "latitude"));
    QUILL_TRY(p.lon, parse_number_cell(rec, line, *cols[6], "longitude"));
    QUILL_TRY(p.primary, parse_color_cell(rec, line, primary_col.has_value(), primary_col.value_or(0), "#3A3F44"));
    QUILL_TRY(p.secondary, parse_color_cell(rec, line, secondary_col.has_value(), secondary_col.value_or(0), "#F2EFE6"));
    // check_program doesn't look at the conference, so an empty one is caught here, where the line
    // is known.
    if (p.conference.empty()) return unexpected(at(kPrograms, line, "missing conference"));
    if (auto c = check_program(p); !c) return unexpected(at(kPrograms, line, std::move(c).error().message));
    u.programs.push_back(std::move(p));
  }

  // No conferences text at all means they are derived from the programs; a text that is there but
  // empty is an error.
  if (conferences_text) {
    const std::vector<CsvRecord> crows = parse_csv(*conferences_text);
    if (crows.empty()) return unexpected(at(kConferences, std::nullopt, "the file is empty"));
    const auto abbrev_col = find_column(crows[0].fields, "abbrev");
    if (!abbrev_col) return unexpected(at(kConferences, 1, "no \"abbrev\" column"));
    const auto name_col = find_column(crows[0].fields, "name");
    if (!name_col) return unexpected(at(kConferences, 1, "no \"name\" column"));
    for (std::size_t r = 1; r < crows.size(); ++r) {
      Conference c{field_or_empty(crows[r], abbrev_col), field_or_empty(crows[r], name_col)};
      if (auto ok = check_conference(c); !ok) return unexpected(at(kConferences, crows[r].line, std::move(ok).error().message));
      u.conferences.push_back(std::move(c));
    }
  } else {
    // Conferences come out in the order the programs first mention them, with the abbreviation
    // doubling as the name.
    std::set<std::string> seen;
    for (const Program& p : u.programs)
      if (seen.insert(p.conference).second) u.conferences.push_back(Conference{p.conference, p.conference});
  }
  // Conferences without programs are removed before validation, which would refuse them for having
  // 0 programs. The match is by exact case.
  std::set<std::string> named;
  for (const Program& p : u.programs) named.insert(p.conference);
  std::erase_if(u.conferences, [&](const Conference& c) { return !named.contains(c.abbrev); });

  u.name = std::string(trim_white_space(name));
  // The default names must be in place before validation, which refuses blank ones.
  u.naming = default_naming();
  QUILL_TRY(validate_universe(u));
  return u;
}

std::string csv_line(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) out += ',';
    const std::string& c = cells[i];
    // A carriage return must be quoted too, or the reader would drop it and the text would
    // not read back as it was written.
    if (c.find_first_of(",\"\n\r") != std::string::npos) {
      out += '"';
      for (char ch : c) {
        // Doubles each quote, as parse_csv expects: a"b is written as "a""b".
        if (ch == '"') out += '"';
        out += ch;
      }
      out += '"';
    } else {
      out += c;
    }
  }
  out += '\n';
  return out;
}

std::string programs_csv(const std::vector<Program>& programs) {
  std::string out = "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary\n";
  for (const Program& p : programs) {
    // Cells must follow the header's order. Coordinates keep three decimals, so 41.87811 is
    // written as 41.878 and reads back as that.
    out += csv_line({p.conference, p.school, p.nickname, p.city, p.state, fmt::format("{:.3f}", p.lat),
                     fmt::format("{:.3f}", p.lon), std::to_string(p.prestige), p.primary, p.secondary});
  }
  return out;
}

std::string conferences_csv(const std::vector<Conference>& conferences) {
  // These are the column names the import looks up.
  std::string out = "abbrev,name\n";
  for (const Conference& c : conferences) out += csv_line({c.abbrev, c.name});
  return out;
}

}  // namespace quill
