#pragma once
// The front end built into the program: every file of the built ui folder, keyed "/" + its
// path there, stored Brotli-compressed. The table itself is generated at build time.
#include <cstddef>
#include <span>
#include <string_view>

namespace quill::shell {

struct EmbeddedAsset {
  std::string_view key;     // "/index.html", "/index-<hash>.js", ...
  std::string_view brotli;  // the file, compressed
  std::size_t size;         // the file's size before compression
};

std::span<const EmbeddedAsset> embedded_assets();

}  // namespace quill::shell
