/*
 * Turns a universe folder, or the same texts held in memory, into one checked Universe or a single
 * message. Both ways end in universe_from_parts, so a folder and its in-memory copy are judged by
 * the same steps. The folder way settles the display name first, then reads its files through one
 * handle with a size cap, and from there on works on text alone.
 */
#include "app/universes/folder_read.hpp"

#include <fmt/core.h>

#include "app/universes/folder_io.hpp"
#include "app/universes/import_files.hpp"
#include "app/universes/meta.hpp"
#include "engine/text.hpp"
#include "engine/universe/universe_csv.hpp"

namespace quill::app {
namespace fs = std::filesystem;
namespace {

std::string own_name(const fs::path& folder) {
  const std::string name = folder.filename().string();
  return valid_utf8(name) ? name : std::string();
}

// Files read from a folder are held to the size an import accepts.
FileText read_capped(const FolderHandle& folder, std::string_view name) {
  return read_text_file(folder, name, kMaxImportBytes);
}

std::string meta_fault(std::string_view message) { return fmt::format("{}: {}", kMetaFile, message); }

// The folder's steps in their order: the CSV import, then universe.json (a read failure
// counts only after a good import), then the checks.
Result<Universe, std::string> universe_from_parts(std::string_view name, std::string_view programs,
                                                  std::optional<std::string_view> conferences,
                                                  std::optional<std::string_view> meta, const std::string* meta_error) {
  auto imported = import_universe_csv(name, programs, conferences);
  if (!imported) return unexpected(format_problem(imported.error()));
  Universe u = std::move(imported).value();
  if (meta_error != nullptr) return unexpected(*meta_error);
  // Without a universe.json text the naming from the import stays. Only the naming is taken from
  // the parsed text, because the caller has already settled the name.
  if (meta) {
    auto parsed = parse_meta(*meta);
    if (!parsed) return unexpected(meta_fault(parsed.error()));
    u.naming = std::move(parsed->naming);
  }
  // Runs last so that the checks see the final naming together with the imported rows.
  if (auto ok = validate_universe(u); !ok) return unexpected(format_problem(ok.error()));
  return u;
}

}  // namespace

std::string folder_display_name(const fs::path& folder) {
  auto handle = open_folder_no_follow(folder);
  // Every failure in here falls through to the folder's own name, so a broken folder can still be
  // listed under a name.
  if (handle) {
    const FileText meta = read_capped(*handle, kMetaFile);
    if (meta.text) {
      if (auto parsed = parse_meta(*meta.text)) return parsed->name;
    }
  }
  return own_name(folder);
}

Result<Universe, std::string> universe_from_texts(std::string_view name, std::string_view programs,
                                                  std::optional<std::string_view> conferences,
                                                  std::optional<std::string_view> meta) {
  return universe_from_parts(name, programs, conferences, meta, nullptr);
}

Result<Universe, std::string> read_universe_folder(const fs::path& folder) {
  const std::string name = folder_display_name(folder);
  const std::string no_programs = fmt::format("no {}", kProgramsFile);
  auto handle = open_folder_no_follow(folder);
  if (!handle) return unexpected(no_programs);

  const FileText programs = read_capped(*handle, kProgramsFile);
  const FileText conferences = read_capped(*handle, kConferencesFile);
  const FileText meta = read_capped(*handle, kMetaFile);
  // Size is judged before presence, and an oversized optional file refuses the whole folder too.
  for (const auto& [file, text] : {std::pair{kProgramsFile, &programs}, std::pair{kConferencesFile, &conferences},
                                   std::pair{kMetaFile, &meta}}) {
    if (text->too_large) return unexpected(fmt::format("{} is too large", file));
  }
  if (!programs.text) return unexpected(no_programs);

  // These views point into the FileText locals above, which have to stay alive until the call
  // below returns.
  std::optional<std::string_view> conferences_text, meta_text;
  if (conferences.text) conferences_text = *conferences.text;
  if (meta.text) meta_text = *meta.text;
  // An absent universe.json is fine, while one that exists but gave no text is a fault.
  const bool unreadable_meta = meta.exists && !meta.text;
  return universe_from_parts(name, *programs.text, conferences_text, meta_text, unreadable_meta ? &meta.error : nullptr);
}

}  // namespace quill::app
