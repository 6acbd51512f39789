// Passing an error on with QUILL_TRY: the value on success, the first error and nothing after
// it on failure, an error that converts to the caller's type, and values that only move; with
// no binding, a result without a value (or one not needed) passed on the same way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/result.hpp"

namespace quill {
namespace {

struct Wide {
  std::string text;
  Wide() = default;
  Wide(std::string t) : text(std::move(t)) {}  // NOLINT: the narrow error converts on return
};

Result<int, std::string> number(int n) {
  if (n < 0) return unexpected(std::string("negative ") + std::to_string(n));
  return n;
}

Result<int, std::string> sum(int a, int b, std::vector<int>& seen) {
  QUILL_TRY(const int x, number(a));
  seen.push_back(x);
  QUILL_TRY(const int y, number(b));  // two on one function: each gets its own temporary
  seen.push_back(y);
  return x + y;
}

Result<std::unique_ptr<int>, std::string> boxed(int n) {
  QUILL_TRY(auto v, number(n));
  return std::make_unique<int>(v);
}

Result<int, Wide> widened(int n) {
  QUILL_TRY(auto box, boxed(n));  // a value that only moves
  return *box;
}

TEST(ResultTry, PassesTheValueOnAndStopsAtTheFirstError) {
  struct Case { int a, b; bool ok; int want; std::string error; std::vector<int> seen; } cases[] = {
      {2, 3, true, 5, "", {2, 3}},
      {-1, 3, false, 0, "negative -1", {}},
      {2, -4, false, 0, "negative -4", {2}},
  };
  for (const auto& c : cases) {
    std::vector<int> seen;
    const auto r = sum(c.a, c.b, seen);
    ASSERT_EQ(r.has_value(), c.ok) << c.a << " " << c.b;
    if (c.ok) {
      EXPECT_EQ(*r, c.want);
    } else {
      EXPECT_EQ(r.error(), c.error);
    }
    EXPECT_EQ(seen, c.seen) << "nothing runs after the error";
  }
}

TEST(ResultTry, MovesOnlyValuesAndConvertsTheError) {
  const auto good = widened(7);
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 7);
  const auto bad = widened(-2);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text, "negative -2");
}

// A result passes up as it is, its error taking the caller's wider type.
Result<int, Wide> passed_up(int n) { return number(n); }
Result<void, std::string> checked(int n) {
  if (n < 0) return unexpected(std::string("negative"));
  return {};
}
Result<void, Wide> checked_up(int n) { return checked(n); }

TEST(ResultTry, AResultPassesUpWithItsErrorWidened) {
  const auto good = passed_up(4);
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 4);
  const auto bad = passed_up(-3);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text, "negative -3");
  EXPECT_TRUE(checked_up(1));
  const auto refused = checked_up(-1);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text, "negative");
}

// The form without a binding: a Result<void> and a value nobody needs pass their errors on
// alike, and the result is let go before the next statement runs.
struct Noted {
  std::vector<std::string>* log = nullptr;
  explicit Noted(std::vector<std::string>& l) : log(&l) {}
  Noted(Noted&& o) noexcept : log(o.log) { o.log = nullptr; }
  Noted(const Noted&) = delete;
  ~Noted() {
    if (log) log->push_back("let go");
  }
};

Result<void, std::string> step(int n, std::vector<std::string>& log) {
  log.push_back("step " + std::to_string(n));
  if (n < 0) return unexpected(std::string("refused ") + std::to_string(n));
  return {};
}

Result<Noted, std::string> noted(int n, std::vector<std::string>& log) {
  if (n < 0) return unexpected(std::string("unnoted ") + std::to_string(n));
  return Noted(log);
}

Result<int, Wide> unbound(int a, int b, int c, std::vector<std::string>& log) {
  QUILL_TRY(step(a, log));
  QUILL_TRY(number(b));  // a value not needed
  QUILL_TRY(noted(c, log));
  log.push_back("after");
  QUILL_TRY(step(a + 1, log));  // a second one in the same scope
  return a + b + c;
}

TEST(ResultTry, WithoutABindingPassesTheErrorOnAndLetsTheResultGo) {
  struct Case { int a, b, c; bool ok; std::string error; std::vector<std::string> log; } cases[] = {
      {1, 2, 3, true, "", {"step 1", "let go", "after", "step 2"}},
      {-1, 2, 3, false, "refused -1", {"step -1"}},
      {1, -2, 3, false, "negative -2", {"step 1"}},
      {1, 2, -3, false, "unnoted -3", {"step 1"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    const auto r = unbound(c.a, c.b, c.c, log);
    ASSERT_EQ(r.has_value(), c.ok) << c.a << " " << c.b << " " << c.c;
    if (c.ok) {
      EXPECT_EQ(*r, c.a + c.b + c.c);
    } else {
      EXPECT_EQ(r.error().text, c.error);
    }
    EXPECT_EQ(log, c.log) << "the result is let go at once, and nothing runs after an error";
  }
}

}  // namespace
}  // namespace quill
