/*
 * Builds an in-memory asset table for the lookup and unpacking tests. Each file added is
 * compressed, its key and packed bytes are stored in strings the table owns, and an entry viewing
 * them is recorded with the uncompressed size. Entries are valid only while their table lives.
 */
#pragma once
// A small asset table made in the test, in the generator's form (Brotli-compressed entries
// keyed "/" + path), so lookup and serving are tested apart from the real front end.
#include "shell/asset_table.hpp"

#include <brotli/encode.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace quill::shell::testing {

inline std::string brotli_pack(const std::string& raw) {
  size_t size = BrotliEncoderMaxCompressedSize(raw.size());
  // The bound is 0 when it does not fit in size_t.
  if (size == 0) size = raw.size() + 64;
  std::string out(size, '\0');
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                        reinterpret_cast<const uint8_t*>(raw.data()), &size, reinterpret_cast<uint8_t*>(out.data()));
  // The encoder has replaced size, the capacity going in, with the number of bytes written;
  // without the cut, padding NULs would follow the stream.
  out.resize(size);
  return out;
}

struct FixtureTable {
  // A deque does not move its elements when it grows at the end. In a vector, growth would
  // relocate short strings and leave earlier entries dangling.
  std::deque<std::string> storage;  // keeps the views valid
  std::vector<EmbeddedAsset> entries;

  void add(std::string key, const std::string& raw) {
    const auto& k = storage.emplace_back(std::move(key));
    const auto& packed = storage.emplace_back(brotli_pack(raw));
    entries.push_back(EmbeddedAsset{k, packed, raw.size()});
  }
};

inline const std::string fixture_page =
    "<!doctype html>\n<html lang=\"en\">\n  <head>\n    <meta charset=\"UTF-8\" />\n"
    "    <title>Fixture</title>\n  </head>\n  <body><div id=\"root\"></div></body>\n</html>\n";

inline FixtureTable fixture_table() {
  FixtureTable t;
  t.add("/index.html", fixture_page);
  t.add("/index-Ab12Cd34.js", "export const answer = 42;\n");
  t.add("/index-Ef56Gh78.css", "body { margin: 0; }\n");
  t.add("/app-icon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  t.add("/app-icon.png", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11));
  // The explicit length keeps all four bytes, as the literal begins with a NUL.
  t.add("/favicon.ico", std::string("\0\0\1\0", 4));
  t.add("/archivo-latin-wdth-normal-Xy.woff2", "wOF2");
  t.add("/about.html", "<p>about</p>");
  t.add("/docs/index.html", "<p>docs</p>");
  t.add("/data.v2/blob", "raw");
  t.add("/empty.txt", "");
  return t;
}

}  // namespace quill::shell::testing
