#include "engine/math/exp.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/rng.hpp"

namespace quill {
namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Arguments where the library's unfused exp gives one bit more or less than its fused one,
// with the fused result: the bits the engine has always had.
constexpr struct {
  std::uint64_t x, fused;
} kPathProbes[] = {
    {0x4017775cfdc785e0ULL, 0x4076108d2571baf9ULL},
    {0x402069ae5479aa34ULL, 0x40aca0b6c9808c13ULL},
    {0xc01947db5d1ab12aULL, 0x3f5d7c34cb92f0c5ULL},
    {0xbffb722b09f19570ULL, 0x3fc706d9ffe1afffULL},
};

// Whether the library takes its fused multiply-add exp here: its choice, which follows the CPU
// and can be turned off by the C library's own settings, shows in its results.
bool library_fuses() {
  for (const auto& p : kPathProbes) {
    volatile double x = std::bit_cast<double>(p.x);  // computed at run time, not folded
    if (bits(std::exp(x)) != p.fused) return false;
  }
  return true;
}

// Results the engine has always had, pinned so that they hold on a machine whose library
// takes another path: plain, subnormal, near the top of the range, and just above 1.
TEST(EngineExp, PinnedResults) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    std::uint64_t want;
  } cases[] = {
      {0.0, 0x3ff0000000000000ULL},
      {-0.0, 0x3ff0000000000000ULL},
      {1.0, 0x4005bf0a8b145769ULL},
      {-1.0, 0x3fd78b56362cef38ULL},
      {0.5, 0x3ffa61298e1e069cULL},
      {-2.3, 0x3fb9aa9046ec997cULL},
      {3.7, 0x4044394144eeec81ULL},
      {1e-10, 0x3ff000000006df38ULL},
      {0x1p-60, 0x3ff0000000000000ULL},
      {600.0, 0x76088a122d234b39ULL},
      {-600.0, 0x09d4dd4d0d12c071ULL},
      {709.7, 0x7fed75ae7a50ee14ULL},
      {710.0, bits(kInf)},
      {-708.5, 0x000e6cf6d08897acULL},
      {-740.0, 0x0000000000000055ULL},
      {-745.1, 0x0000000000000001ULL},
      {-746.0, 0x0000000000000000ULL},
      {-1e300, 0x0000000000000000ULL},
      {kInf, bits(kInf)},
      {-kInf, 0x0000000000000000ULL},
  };
  for (const auto& c : cases) EXPECT_EQ(bits(math::exp(c.x)), c.want) << c.x;
  for (const auto& p : kPathProbes) EXPECT_EQ(bits(math::exp(std::bit_cast<double>(p.x))), p.fused) << p.x;
  EXPECT_TRUE(std::isnan(math::exp(std::numeric_limits<double>::quiet_NaN())));
}

// The same bits as the library's fused path over every range with its own code path: the
// engine's weights (|x| < 40), whole range, just below 512 and beyond it, the subnormal results,
// the overflow edge, the tiny arguments that round to 1 + x, and raw bit patterns. The long
// sweep over hundreds of millions of arguments is bench_exp.
TEST(EngineExp, SameBitsAsTheLibraryFusedPath) {
  if (!library_fuses()) GTEST_SKIP() << "the library takes its unfused exp here";
  const struct {
    double lo, hi;
  } ranges[] = {{-40.0, 40.0}, {-1.0, 1.0}, {-745.2, 709.8}, {500.0, 530.0}, {-530.0, -500.0},
                {-745.2, -708.0}, {705.0, 709.8}, {-0x1p-50, 0x1p-50}};
  Rng rng = rng_from_seed(mix_key({0xe4b0, 1}));
  std::uint64_t differing = 0, tried = 0;
  for (const auto& r : ranges) {
    for (int i = 0; i < 200000; ++i, ++tried) {
      const double x = r.lo + (r.hi - r.lo) * rng.uniform();
      if (bits(math::exp(x)) != bits(std::exp(x))) ++differing;
    }
  }
  for (int i = 0; i < 400000; ++i, ++tried) {
    const double x = std::bit_cast<double>((std::uint64_t{rng.next_u32()} << 32) | rng.next_u32());
    const double want = std::exp(x);
    if (bits(math::exp(x)) != bits(want) && !(std::isnan(want) && std::isnan(math::exp(x)))) ++differing;
  }
  EXPECT_EQ(differing, 0U) << "of " << tried;
}

// The hot paths inline exp into code built for CPUs with and without fused multiply-add: both
// builds must give the bits of the one called everywhere else, edges included.
__attribute__((target("fma"))) double exp_in_fused_build(double x) { return math::exp_inline(x); }
double exp_in_plain_build(double x) { return math::exp_inline(x); }

TEST(EngineExp, InlinedBuildsGiveTheSameBits) {
  const bool fused = __builtin_cpu_supports("fma");
  const struct {
    double lo, hi;
  } ranges[] = {{-40.0, 40.0}, {-745.2, 709.8}, {500.0, 530.0}, {-530.0, -500.0}, {-0x1p-50, 0x1p-50}};
  Rng rng = rng_from_seed(mix_key({0xe4b0, 2}));
  std::uint64_t differing = 0;
  auto check = [&](double x) {
    const std::uint64_t want = bits(math::exp(x));
    if (bits(exp_in_plain_build(x)) != want) ++differing;
    if (fused && bits(exp_in_fused_build(x)) != want) ++differing;
  };
  for (const auto& r : ranges)
    for (int i = 0; i < 100000; ++i) check(r.lo + (r.hi - r.lo) * rng.uniform());
  for (int i = 0; i < 100000; ++i) check(std::bit_cast<double>((std::uint64_t{rng.next_u32()} << 32) | rng.next_u32()));
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (double x : {0.0, -0.0, 0x1p-60, 710.0, -746.0, -745.1, kInf, -kInf}) check(x);
  EXPECT_EQ(differing, 0U);
  EXPECT_TRUE(std::isnan(exp_in_plain_build(std::numeric_limits<double>::quiet_NaN())));
}

// Groups of three to five exps, and two fives together, four lanes at once where the CPU has
// them: each result has the bits of the single exp, whether the group is plain or holds an
// argument of the scalar-only ranges (zero, tiny, large, infinite, not a number), in any lane.
__attribute__((target("arch=x86-64-v3"))) void exp_each_in_wide_build(std::array<double, 5>& x) { math::exp_each(x); }
__attribute__((target("arch=x86-64-v3"))) void exp_each_in_wide_build(std::array<double, 5>& a,
                                                                      std::array<double, 5>& b) {
  math::exp_each(a, b);
}

TEST(EngineExp, GroupsGiveTheBitsOfSingleExps) {
  const bool wide_build = __builtin_cpu_supports("x86-64-v3");
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double edges[] = {0.0, -0.0, 0x1p-60, 600.0, -600.0, 710.0, -746.0, kInf, -kInf,
                          std::numeric_limits<double>::quiet_NaN()};
  Rng rng = rng_from_seed(mix_key({0xe4b0, 3}));
  std::uint64_t differing = 0;
  auto same = [](double a, double b) { return bits(a) == bits(b) || (std::isnan(a) && std::isnan(b)); };
  auto check = [&](auto x) {
    auto got = x;
    math::exp_each(got);
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!same(got[i], math::exp(x[i]))) ++differing;
  };
  for (int i = 0; i < 200000; ++i) {
    std::array<double, 5> x;
    for (double& v : x) v = -12.0 + 24.0 * rng.uniform();
    if (i % 10 == 0) x[i / 10 % 5] = edges[i / 50 % std::size(edges)];
    check(x);
    check(std::array<double, 4>{x[0], x[1], x[2], x[3]});
    check(std::array<double, 3>{x[0], x[1], x[2]});
    // a second five, its edge (if any) in another lane
    const std::array<double, 5> y = {x[4], x[0], x[3], x[1], x[2]};
    auto check_pair = [&](std::array<double, 5> a, std::array<double, 5> b, bool wide) {
      if (wide) exp_each_in_wide_build(a, b);
      else math::exp_each(a, b);
      for (std::size_t j = 0; j < a.size(); ++j)
        if (!same(a[j], math::exp(x[j])) || !same(b[j], math::exp(y[j]))) ++differing;
    };
    check_pair(x, y, false);
    if (wide_build) {  // the four-lane exp inlined, as in the game's hot paths
      std::array<double, 5> got = x;
      exp_each_in_wide_build(got);
      for (std::size_t j = 0; j < x.size(); ++j)
        if (!same(got[j], math::exp(x[j]))) ++differing;
      check_pair(x, y, true);
    }
  }
  EXPECT_EQ(differing, 0U);
  if (!math::exp_detail::kWide) GTEST_SKIP() << "no four-lane exp on this CPU: only the single path was tried";
}

}  // namespace
}  // namespace quill
