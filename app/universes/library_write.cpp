/*
 * Adds a universe to the library as a new folder. write_universe_folder does everything that can
 * fail without touching the disk first, then takes the lock, compares names against the list and
 * creates the folder, holding the lock until it returns. create_universe_folder does not lock by
 * itself, so the name check and the lock are its caller's part.
 */
#include "app/universes/library_write.hpp"

#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include <fmt/core.h>

#include "app/library_paths.hpp"
#include "app/universes/folder_read.hpp"
#include "app/universes/library_list.hpp"
#include "app/universes/meta.hpp"
#include "engine/text.hpp"
#include "engine/universe/universe_csv.hpp"

namespace quill::app {
namespace fs = std::filesystem;
namespace {

// The first try is the bare slug and numbering starts at 2: for "gulf" the ids are gulf, gulf-2,
// gulf-3.
std::string candidate(std::string_view slug, unsigned n) {
  return n == 1 ? std::string(slug) : fmt::format("{}-{}", slug, n);
}

// Takes back what a failed write made: the files written so far, then the folder.
void take_back(const FolderHandle& library, const FolderHandle& folder, std::string_view id,
               const std::vector<FolderFile>& files, std::size_t written) {
  for (std::size_t i = 0; i < written; ++i) (void)remove_file_in(folder, files[i].name);
  (void)remove_empty_folder_in(library, id);
}

}  // namespace

// Not reentrant: a thread that already holds the lock and calls this again waits for itself, since
// the second open is a separate lock owner.
Result<LibraryLock, AppError> lock_library_writes(const fs::path& library) {
  std::error_code ec;
  fs::create_directories(library, ec);
  if (ec) return unexpected(AppError::file(ec));
  auto root = open_library_folder(library);
  if (!root) return unexpected(AppError::file(root.error()));
  // Each open of the folder locks on its own, so threads of one process wait for each other too.
  while (::flock(root->fd(), LOCK_EX) != 0) {
    // A signal can interrupt the wait, which is no failure, so the lock is tried again.
    if (errno != EINTR) return unexpected(AppError::file_errno(errno));
  }
  // The lock lives as long as the open folder, so the handle moves into the result instead of
  // closing here.
  return LibraryLock{std::move(root).value()};
}

Result<std::string, AppError> create_universe_folder(const fs::path& library, std::string_view slug,
                                                     const std::vector<FolderFile>& files, FileWriter write) {
  std::error_code ec;
  fs::create_directories(library, ec);
  if (ec) return unexpected(AppError::file(ec));
  auto root = open_library_folder(library);
  if (!root) return unexpected(AppError::file(root.error()));

  for (unsigned n = 1;; ++n) {
    const std::string id = candidate(slug, n);
    if (is_builtin_id(id)) continue;
    // mkdirat fails when the name exists, so testing and claiming the id are one step with no gap
    // for another writer.
    if (::mkdirat(root->fd(), id.c_str(), 0755) != 0) {
      if (errno == EEXIST) continue;  // taken, by anything: try the next id
      return unexpected(AppError::file_errno(errno));
    }
    auto folder = open_folder_no_follow(library / id);
    if (!folder) {
      (void)remove_empty_folder_in(*root, id);
      return unexpected(AppError::file(folder.error()));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (auto failed = write(*folder, files[i].name, files[i].text)) {
        // Counts the failed file as well, since it may be partly written: a failure at i = 1
        // removes files 0 and 1. A leftover file would keep the folder from being removed as
        // empty.
        take_back(*root, *folder, id, files, i + 1);
        return unexpected(AppError::file(failed));
      }
    }
    return id;
  }
}

std::vector<FolderFile> universe_folder_files(const Universe& u) {
  // write_universe_folder picks these texts by position (0, 1, 2), so a new order has to be
  // matched there. With programs.csv last, a folder cut short before it reads as having no
  // programs.
  return {{kMetaFile, meta_json(u.name, u.naming)},
          {kConferencesFile, conferences_csv(u.conferences)},
          {kProgramsFile, programs_csv(u.programs)}};
}

Result<UniverseEntry, AppError> write_universe_folder(const fs::path& library, const Universe& u, FileWriter write) {
  if (auto ok = validate_universe(u); !ok) return unexpected(AppError::message(format_problem(ok.error())));
  const auto slug = slug_from_name(u.name);
  if (!slug) return unexpected(AppError::refusal("the universe name needs a letter or number"));

  // Read back as the library will read the folder: a text that trims or folds into a fault
  // would otherwise be written and then listed as broken.
  const std::vector<FolderFile> files = universe_folder_files(u);
  auto meta = parse_meta(files[0].text);
  if (!meta) return unexpected(AppError::message(fmt::format("{}: {}", kMetaFile, meta.error())));
  if (auto back = universe_from_texts(meta->name, files[2].text, files[1].text, files[0].text); !back) {
    return unexpected(AppError::message(back.error()));
  }

  QUILL_TRY(const LibraryLock lock, lock_library_writes(library));
  // Listed only once the lock is held, or another writer could add the same name after the check.
  // The list includes the shipped universes, so their names are refused too.
  QUILL_TRY(const std::vector<UniverseEntry> listed, list_library(library));
  for (const UniverseEntry& e : listed) {
    if (same_universe_name(e.name, u.name)) {
      return unexpected(AppError::message(fmt::format("a universe named \"{}\" already exists", u.name)));
    }
  }
  QUILL_TRY(const std::string id, create_universe_folder(library, *slug, files, write));
  return entry_from_universe(id, u);
}

}  // namespace quill::app
