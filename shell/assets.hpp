#pragma once
// Finding the file a page request names, and answering it.
#include "common/result.hpp"
#include "shell/asset_table.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quill::shell {

struct AssetHit {
  const EmbeddedAsset* asset = nullptr;
  std::string_view content_type;
  bool is_page = false;  // the answer is an HTML page (the file asked for, or the fallback)
};

// The serving rules: drop one trailing "/"; an empty path asks for index.html; look the path
// up, then "<path>.html", "<path>/index.html" and finally "index.html", so every path that is
// not a file yields the page (as text/html). Empty when the table has no page either.
std::optional<AssetHit> find_asset(std::span<const EmbeddedAsset> table, std::string_view path);

// The content type for a key, by its extension.
std::string_view content_type_for(std::string_view key);

// The stored bytes decompressed (anew on every request), or why they could not be.
Result<std::string, std::string> unpack_asset(const EmbeddedAsset& asset);

}  // namespace quill::shell
