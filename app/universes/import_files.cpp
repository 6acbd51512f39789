/*
 * Reads the picked files from JSON and builds one universe from them. Each file is sorted into one
 * of three roles, universe.json by its name and the two CSV kinds by the columns of their first
 * record, and a second file for a role is refused. Only after the loop is the CSV import run, so
 * the order of the picked files does not matter to a good import.
 */
#include "app/universes/import_files.hpp"

#include <fmt/core.h>

#include <optional>

#include "app/library_paths.hpp"
#include "app/universes/folder_read.hpp"
#include "app/universes/meta.hpp"
#include "engine/text.hpp"
#include "engine/universe/universe_csv.hpp"

namespace quill::app {
namespace {

bool read_import_file(json::Reader& r, ImportFile& out) {
  static constexpr json::Field kFields[] = {{"name", true}, {"text", true}};
  return json::read_struct(r, "struct ImportFile", kFields,
                           [&](std::size_t i) { return r.read_string(i == 0 ? out.name : out.text); });
}

AppError refuse(std::string text) { return AppError::message(std::move(text)); }

constexpr std::string_view kTwoOfAKind = "pick one programs file and at most one conferences file";

}  // namespace

bool read_import_files(json::Reader& r, std::vector<ImportFile>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
    // The entry is added before it is read, so after a failed read the last element may be half
    // filled.
    out.emplace_back();
    return read_import_file(r, out.back());
  });
}

Result<Universe, AppError> universe_from_import(std::string_view name, const std::vector<ImportFile>& files) {
  const std::string trimmed(trim_white_space(name));
  if (trimmed.empty()) return unexpected(AppError::refusal("name the universe"));

  std::optional<Meta> meta;
  // These point into `files`, which outlives them; null means that no such file has been seen yet.
  const std::string* programs = nullptr;
  const std::string* conferences = nullptr;
  for (const ImportFile& f : files) {
    if (f.text.size() > kMaxImportBytes) return unexpected(refuse(fmt::format("{} is too large", f.name)));
    if (same_universe_name(f.name, kMetaFile)) {
      if (meta) return unexpected(AppError::refusal("pick at most one universe.json"));
      auto parsed = parse_meta(f.text);
      if (!parsed) return unexpected(refuse(fmt::format("{}: {}", kMetaFile, parsed.error())));
      meta = std::move(parsed).value();
      continue;
    }
    const auto records = parse_csv(f.text);
    // A text without records has no header, so both column tests below fail and the file is
    // refused.
    const std::vector<std::string>* header = records.empty() ? nullptr : &records[0].fields;
    const auto has = [&](std::string_view column) { return header && find_column(*header, column).has_value(); };
    // Programs are tested first: a header with all four columns counts as a programs file.
    if (has("school") && has("conference")) {
      if (programs) return unexpected(AppError::refusal(kTwoOfAKind));
      programs = &f.text;
    } else if (has("abbrev") && has("name")) {
      if (conferences) return unexpected(AppError::refusal(kTwoOfAKind));
      conferences = &f.text;
    } else {
      return unexpected(refuse(fmt::format("{}: no header row naming school and conference, or abbrev and name", f.name)));
    }
  }
  if (!programs) return unexpected(AppError::refusal("no programs file: it needs school and conference columns"));

  std::optional<std::string_view> conferences_text;
  if (conferences) conferences_text = *conferences;
  auto u = import_universe_csv(trimmed, *programs, conferences_text);
  if (!u) return unexpected(refuse(format_problem(u.error())));
  // Only the naming is taken over; the name inside universe.json gives way to the one the user
  // typed.
  if (meta) u->naming = std::move(meta->naming);
  return std::move(u).value();
}

}  // namespace quill::app
