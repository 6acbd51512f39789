#pragma once
// The files a user picked for an import: told apart by their content (only universe.json
// is known by name), then made into a universe.
#include <string>
#include <string_view>
#include <vector>

#include "app/error.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

// No picked file may be longer (exactly this much is accepted).
inline constexpr std::size_t kMaxImportBytes = 4u * 1024u * 1024u;

struct ImportFile {
  std::string name;
  std::string text;
};

// A JSON array of {"name","text"} objects or [name, text] pairs.
bool read_import_files(json::Reader& r, std::vector<ImportFile>& out);

// The universe of the picked files under the name given (trimmed), or the refusal text.
Result<Universe, AppError> universe_from_import(std::string_view name, const std::vector<ImportFile>& files);

}  // namespace quill::app
