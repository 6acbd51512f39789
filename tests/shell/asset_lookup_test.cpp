/*
 * Checks how a requested path is turned into an embedded asset and how that asset's bytes are
 * recovered. The tests share a small in-memory table: find_asset picks an entry and reports its
 * content type, and unpack_asset expands the entry the hit points to. A hit refers to its entry by
 * pointer, so the table has to outlive it. Both halves are also tried on failure: a table without
 * a page, and entries whose bytes and recorded size disagree.
 */
#include "fixture_assets.hpp"
#include "shell/assets.hpp"

#include <gtest/gtest.h>

namespace quill::shell {
namespace {

using testing::fixture_table;

struct LookupCase {
  const char* path;
  const char* key;   // the entry answered
  const char* type;  // its content type
};

// The serving rules: one trailing "/" dropped, empty asks for the page, then the key, then
// "<path>.html", then "<path>/index.html", then the page as text/html.
const LookupCase lookup_cases[] = {
    {"/", "/index.html", "text/html"},
    {"", "/index.html", "text/html"},
    {"/index.html", "/index.html", "text/html"},
    {"/index.html/", "/index.html", "text/html"},
    {"index.html", "/index.html", "text/html"},
    {"/index", "/index.html", "text/html"},
    {"/index-Ab12Cd34.js", "/index-Ab12Cd34.js", "text/javascript"},
    {"/index-Ab12Cd34.js/", "/index-Ab12Cd34.js", "text/javascript"},
    {"/index-Ef56Gh78.css", "/index-Ef56Gh78.css", "text/css"},
    {"/app-icon.svg", "/app-icon.svg", "image/svg+xml"},
    {"/app-icon.png", "/app-icon.png", "image/png"},
    {"/favicon.ico", "/favicon.ico", "image/vnd.microsoft.icon"},
    {"/archivo-latin-wdth-normal-Xy.woff2", "/archivo-latin-wdth-normal-Xy.woff2", "font/woff2"},
    {"/about", "/about.html", "text/html"},
    {"/docs", "/docs/index.html", "text/html"},
    {"/docs/", "/docs/index.html", "text/html"},
    {"/data.v2/blob", "/data.v2/blob", "application/octet-stream"},
    // Paths that name no file (views, stale names, case changes, two slashes) get the page.
    {"/roster", "/index.html", "text/html"},
    {"/recruiting/board", "/index.html", "text/html"},
    {"/index-OldHash0.js", "/index.html", "text/html"},
    {"/APP-ICON.SVG", "/index.html", "text/html"},
    {"//", "/index.html", "text/html"},
    {"/index.html//", "/index.html", "text/html"},
};

// The "/about" and "/docs" rows are the ones that prove the two suffix steps, since their answers
// differ from the page. "/index" would get "/index.html" from the final fallback as well.
TEST(AssetLookup, FollowsTheServingRules) {
  auto table = fixture_table();
  for (const auto& c : lookup_cases) {
    SCOPED_TRACE(c.path);
    auto hit = find_asset(table.entries, c.path);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->asset->key, c.key);
    EXPECT_EQ(hit->content_type, c.type);
    // is_page is true for any HTML answer, "/about.html" included, not just for the fallback. The
    // string_view makes this compare characters; two const char pointers would compare addresses.
    EXPECT_EQ(hit->is_page, std::string_view(c.type) == "text/html");
  }
}

TEST(AssetLookup, NoPageMeansNoFallback) {
  // Without an "/index.html" entry the fallback has nothing to give, so a miss is an empty result,
  // while an exact key is still found.
  testing::FixtureTable bare;
  bare.add("/app.js", "1");
  EXPECT_FALSE(find_asset(bare.entries, "/roster").has_value());
  EXPECT_FALSE(find_asset(bare.entries, "/").has_value());
  ASSERT_TRUE(find_asset(bare.entries, "/app.js").has_value());
  EXPECT_FALSE(find_asset({}, "/").has_value());
}

TEST(AssetContentType, ByExtension) {
  // Extensions are matched by exact case and only in the last path segment, so "/a.JS" and
  // "/dir.js/noext" both get the general binary type.
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html"},
      {"/a.js", "text/javascript"},
      {"/a.mjs", "text/javascript"},
      {"/a.css", "text/css"},
      {"/a.woff2", "font/woff2"},
      {"/a.svg", "image/svg+xml"},
      {"/a.png", "image/png"},
      {"/favicon.ico", "image/vnd.microsoft.icon"},
      {"/a.json", "application/json"},
      {"/a.txt", "text/plain"},
      {"/a.JS", "application/octet-stream"},
      {"/noext", "application/octet-stream"},
      {"/dir.js/noext", "application/octet-stream"},
      {"/a.woff", "application/octet-stream"},
  };
  for (const auto& [key, type] : cases) {
    EXPECT_EQ(content_type_for(key), type) << key;
  }
}

TEST(AssetUnpack, EveryEntryRoundTrips) {
  auto table = fixture_table();
  // The PNG bytes contain NULs, so the length 11 is passed explicitly; built from the literal
  // alone, the string would stop after 8 bytes. The empty file checks that zero bytes is a valid
  // result and not a failure.
  const std::pair<const char*, std::string> originals[] = {
      {"/index.html", testing::fixture_page},
      {"/index-Ab12Cd34.js", "export const answer = 42;\n"},
      {"/app-icon.png", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
      {"/empty.txt", ""},
  };
  for (const auto& [key, raw] : originals) {
    auto hit = find_asset(table.entries, key);
    ASSERT_TRUE(hit);
    auto bytes = unpack_asset(*hit->asset);
    ASSERT_TRUE(bytes) << key;
    EXPECT_EQ(*bytes, raw) << key;
  }
}

TEST(AssetUnpack, DamagedOrMislabelledEntriesFail) {
  auto table = fixture_table();
  // The fixture adds "/index.html" first, so the front entry is the page. The copies below share
  // its compressed bytes and change one field each.
  const auto& page = table.entries.front();

  EmbeddedAsset too_small = page;
  too_small.size -= 1;
  EmbeddedAsset too_large = page;
  too_large.size += 1;
  // The halved bytes need a named string because the entry only views them; a temporary would be
  // gone before the loop reads it.
  std::string cut(page.brotli.substr(0, page.brotli.size() / 2));
  EmbeddedAsset truncated = page;
  truncated.brotli = cut;
  std::string garbage = "not brotli at all";
  EmbeddedAsset junk{"/junk.js", garbage, 40};

  for (const auto* a : {&too_small, &too_large, &truncated, &junk}) {
    auto bytes = unpack_asset(*a);
    ASSERT_FALSE(bytes);
    // Each kind of damage gives the same message, which names the key but not the cause.
    EXPECT_EQ(bytes.error(), "cannot decompress " + std::string(a->key));
  }
}

}  // namespace
}  // namespace quill::shell
