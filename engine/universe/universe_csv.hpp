#pragma once
// The CSV form of a universe: programs.csv (one line per program) and an optional
// conferences.csv, read by a small forgiving CSV reader and written back in a fixed layout.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"
#include "engine/universe/universe.hpp"

namespace quill {

struct CsvRecord {
  std::uint64_t line = 1;
  std::vector<std::string> fields;
  friend bool operator==(const CsvRecord&, const CsvRecord&) = default;
};

std::vector<CsvRecord> parse_csv(std::string_view text);

// The index of the first header cell naming the column (exact name, ASCII case ignored).
std::optional<std::size_t> find_column(const std::vector<std::string>& header, std::string_view name);

Result<double, Problem> parse_number_cell(const CsvRecord& record, std::uint64_t line, std::size_t column,
                                          std::string_view label);
Result<std::string, Problem> parse_color_cell(const CsvRecord& record, std::uint64_t line, bool present,
                                              std::size_t column, std::string_view fallback);

// The number form of the cells: sign, digits with an optional point, optional exponent, or
// inf / infinity / nan in any case.
std::optional<double> parse_csv_number(std::string_view text);

Result<Universe, Problem> import_universe_csv(std::string_view name, std::string_view programs_text,
                                              std::optional<std::string_view> conferences_text);

std::string csv_line(const std::vector<std::string>& cells);
std::string programs_csv(const std::vector<Program>& programs);
std::string conferences_csv(const std::vector<Conference>& conferences);

}  // namespace quill
