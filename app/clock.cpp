/*
 * Reads the system clock and formats UTC timestamps. Both readers look at one atomic pin first, so
 * a held clock gives seconds and nanoseconds that agree on every thread.
 */
#include "app/clock.hpp"

#include <fmt/core.h>

#include <atomic>
#include <chrono>
#include <ctime>

namespace quill::app {
namespace {
// Readings of the real clock are clamped to 0 or more, so -1 is free to mean "not held".
constexpr std::int64_t kRunning = -1;
std::atomic<std::int64_t> pinned{kRunning};
}  // namespace

void pin_clock_for_tests(std::optional<std::int64_t> unix_seconds) { pinned = unix_seconds.value_or(kRunning); }

std::int64_t now_unix_seconds() {
  if (const auto p = pinned.load(); p != kRunning) return p;
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return s < 0 ? 0 : static_cast<std::int64_t>(s);
}

UnixNanos now_unix_nanos() {
  // The cast comes first so that the multiplication is done in 128 bits.
  if (const auto p = pinned.load(); p != kRunning) return static_cast<UnixNanos>(p) * 1000000000u;
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec < 0 ? 0 : static_cast<UnixNanos>(ts.tv_sec) * 1000000000u + static_cast<UnixNanos>(ts.tv_nsec);
}

std::string utc_text(std::int64_t unix_seconds) {
  using namespace std::chrono;
  const sys_seconds t{seconds{unix_seconds < 0 ? 0 : unix_seconds}};
  // Splits off midnight; the rest is the time of day. 90061 seconds is day 1 plus 3661 seconds:
  // 1970-01-02 01:01:01.
  const auto day = floor<days>(t);
  const year_month_day ymd{day};
  const hh_mm_ss hms{t - day};
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} UTC", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                     hms.minutes().count(), hms.seconds().count());
}

}  // namespace quill::app
