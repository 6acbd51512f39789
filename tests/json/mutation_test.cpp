#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/json/json.hpp"
#include "tests/json/rec.hpp"

namespace quill::json {
namespace {

// Damaged documents: the three ways of passing over a value must agree on every text (same
// verdict, same message), a record reader must fail cleanly, and whatever parses must write
// back to a text that parses to the same value.
TEST(Mutations, ReadersAgreeOnDamagedText) {
  const std::string seeds[] = {
      R"({"id":12,"rating":61.5,"minutes":40,"pace":"fast","other":null,"score":[70,68],"clocks":[19.9,1200.5],"name":"Jos\u00e9 \"J\""})",
      R"([{"a":[1,-2.5e-3,true,false,null],"b":{"c":"\ud83c\udfc0"}},[],{}])",
      "[1,\n2 , 3]",
  };
  const char alphabet[] = "{}[],:\"\\0123456789.eE+-ntrufals \n\t\x01\xc3\xa9u";
  std::mt19937 gen(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text = seeds[static_cast<std::size_t>(round) % std::size(seeds)];
    const int edits = 1 + static_cast<int>(gen() % 3);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = gen() % text.size();
      const char c = alphabet[gen() % (sizeof alphabet - 1)];
      switch (gen() % 3) {
        case 0: text[at] = c; break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        default: text.erase(at, 1);
      }
    }
    auto parsed = parse(text);
    TextReader skip(text);
    const bool skipped = skip.skip_value() && skip.finish();
    TextReader cap(text);
    Value captured;
    const bool was_captured = cap.capture(captured) && cap.finish();
    ASSERT_EQ(skipped, parsed.has_value()) << text;
    if (!parsed) {
      ASSERT_EQ(skip.error(), parsed.error()) << text;
      ASSERT_FALSE(was_captured) << text;
      ASSERT_EQ(cap.error(), parsed.error()) << text;
      continue;
    }
    if (was_captured) {
      ASSERT_EQ(captured, *parsed) << text;
    } else {
      ASSERT_EQ(cap.error().rfind("duplicate field", 0), 0u) << text << ": " << cap.error();
    }
    const std::string written = to_string(*parsed);
    auto again = parse(written);
    ASSERT_TRUE(again) << written;
    ASSERT_EQ(*again, *parsed) << text;
    // Reading a record must end in a value or one message, never anything worse.
    auto rec = test::rec_from_text(text);
    if (!rec) {
      ASSERT_FALSE(rec.error().empty());
    }
  }
}

}  // namespace
}  // namespace quill::json
