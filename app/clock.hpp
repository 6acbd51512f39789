#pragma once
// The wall clock in whole Unix seconds and its one written form, shared by the log and the
// crash reports.
#include <cstdint>
#include <optional>
#include <string>

namespace quill::app {

// Whole seconds since 1970-01-01 00:00:00 UTC; a clock before that counts as 0.
std::int64_t now_unix_seconds();
// Holds the clock at one second (tests of what happens within one second); none frees it.
void pin_clock_for_tests(std::optional<std::int64_t> unix_seconds);
// The same clock in nanoseconds (whole seconds while it is held).
__extension__ using UnixNanos = unsigned __int128;
UnixNanos now_unix_nanos();
// "YYYY-MM-DD HH:MM:SS UTC" of the proleptic Gregorian calendar; negative seconds count as 0.
std::string utc_text(std::int64_t unix_seconds);

}  // namespace quill::app
