/*
 * Turns a request path into an entry of the embedded table, chooses its content type and unpacks
 * it when asked. Lookups compare whole keys in a linear scan, and a hit points into the table, so
 * the table must outlive it.
 */
#include "shell/assets.hpp"

#include <brotli/decode.h>

#include <array>
#include <utility>

namespace quill::shell {
namespace {

const EmbeddedAsset* find_key(std::span<const EmbeddedAsset> table, std::string_view key) {
  for (const auto& a : table) {
    if (a.key == key) return &a;
  }
  return nullptr;
}

std::string_view extension(std::string_view key) {
  auto slash = key.rfind('/');
  auto dot = key.rfind('.');
  // A dot before the last slash belongs to a folder: "/v1.2/app" has no extension, while
  // "/v1.2/app.js" gives "js".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return key.substr(dot + 1);
}

}  // namespace

std::string_view content_type_for(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> types{{
      {"html", "text/html"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"css", "text/css"},
      {"woff2", "font/woff2"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"ico", "image/vnd.microsoft.icon"},
      {"json", "application/json"},
      {"txt", "text/plain"},
  }};
  auto ext = extension(key);
  // The comparison is case-sensitive, so "PNG" gets the fallback type.
  for (const auto& [e, type] : types) {
    if (e == ext) return type;
  }
  return "application/octet-stream";
}

std::optional<AssetHit> find_asset(std::span<const EmbeddedAsset> table, std::string_view path) {
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string rel;
  // Both "" and "/" are empty by now.
  if (path.empty()) {
    rel = "index.html";
  } else {
    rel = path.front() == '/' ? path.substr(1) : path;
  }
  // The order decides: "/about/" tries "/about", then "/about.html", then "/about/index.html".
  const std::string candidates[] = {"/" + rel, "/" + rel + ".html", "/" + rel + "/index.html"};
  for (const auto& key : candidates) {
    if (const auto* a = find_key(table, key)) {
      // Typed by the key found, not the path asked for, so "/about" answered by "/about.html" is
      // text/html.
      auto type = content_type_for(a->key);
      return AssetHit{a, type, type == "text/html"};
    }
  }
  if (const auto* page = find_key(table, "/index.html")) return AssetHit{page, "text/html", true};
  return std::nullopt;
}

Result<std::string, std::string> unpack_asset(const EmbeddedAsset& asset) {
  std::string out(asset.size, '\0');
  // Goes in as the room in out and comes back as the bytes written; a count other than the
  // recorded size is refused too.
  size_t decoded = asset.size;
  auto rc = BrotliDecoderDecompress(asset.brotli.size(), reinterpret_cast<const uint8_t*>(asset.brotli.data()),
                                    &decoded, reinterpret_cast<uint8_t*>(out.data()));
  if (rc != BROTLI_DECODER_RESULT_SUCCESS || decoded != asset.size) {
    return unexpected(std::string("cannot decompress ") + std::string(asset.key));
  }
  return out;
}

}  // namespace quill::shell
