/*
 * Locates the universe library and decides which ids may be joined to its path; universe_folder
 * refuses whatever is_folder_id turns down before it builds a path.
 */
#include "app/library_paths.hpp"

#include "app/data_folder.hpp"
#include "engine/text.hpp"
#include "engine/universe/shipped_universes.hpp"

namespace quill::app {

Result<std::filesystem::path, AppError> universes_dir() {
  auto folder = resolve_data_folder();
  if (!folder) return folder;
  return *folder / "universes";
}

bool is_builtin_id(std::string_view id) { return find_shipped_universe(id) != nullptr; }

bool is_folder_id(std::string_view id) {
  if (is_builtin_id(id)) return false;
  const auto slug = slug_from_name(id);
  // An id that yields no slug fails here, as does one that its slug would alter.
  return slug && *slug == id;
}

bool same_universe_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

Result<std::filesystem::path, AppError> universe_folder(const std::filesystem::path& library, std::string_view id) {
  if (!is_folder_id(id)) return unexpected(AppError::refusal(kNotInLibrary));
  return library / std::string(id);
}

}  // namespace quill::app
