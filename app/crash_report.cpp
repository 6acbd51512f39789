/*
 * Composes crash report text and keeps reports as files in the recorded logs folder. Saving stages
 * the text, places it under a free name built from the current second, then prunes the oldest.
 * Reading back takes the newest listed report and compares its time with the one stored in the
 * "acknowledged" file. Both directions rest on the file name alone, since the time and number
 * parsed from it decide the order. The folder is listed afresh on each call, and until it is
 * recorded saving and dismissing refuse, while last_crash gives none.
 */
#include "app/crash_report.hpp"

#include <sys/utsname.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include <fmt/core.h>

#include "app/clock.hpp"
#include "app/data_folder.hpp"
#include "app/file_io.hpp"
#include "app/version.hpp"
#include "engine/text.hpp"

namespace quill::app {
namespace fs = std::filesystem;

std::string system_text() {
  utsname u{};
  if (::uname(&u) != 0) return "unknown unknown";
  return fmt::format("{} {}", ascii_lower(u.sysname), u.machine);
}

std::string crash_report_text_at(std::int64_t unix_seconds, std::string_view kind, std::string_view message,
                                 std::string_view detail) {
  return fmt::format("{} {}\n{}: {}\nWhen: {}\nSystem: {}\n\n{}\n", kAppTitle, kAppVersion, kind, message,
                     utc_text(unix_seconds), system_text(), detail);
}

std::string crash_report_text(std::string_view kind, std::string_view message, std::string_view detail) {
  return crash_report_text_at(now_unix_seconds(), kind, message, detail);
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  // The sign is dropped by hand because std::from_chars takes no "+". The digit check below then
  // turns away "++5", "-5" and " 5", and from_chars itself reports a value past 64 bits.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

namespace {

struct CrashName {
  std::uint64_t time = 0;
  std::uint64_t number = 0;
};

// Splits the stem at the first dash after the prefix: "crash-170-2.txt" gives time 170 and number
// 2, "crash-170.txt" gives 170 and 0. The extension itself is not compared, so "crash-170.log"
// counts as a report too.
std::optional<CrashName> parse_crash_name(std::string_view name) {
  // The name without its last extension; a leading dot alone, and "..", are no extension.
  std::string_view stem = name;
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos && dot != 0 && name != "..") stem = name.substr(0, dot);
  constexpr std::string_view kPrefix = "crash-";
  if (!valid_utf8(stem) || stem.size() <= kPrefix.size() || stem.substr(0, kPrefix.size()) != kPrefix) {
    return std::nullopt;
  }
  const std::string_view rest = stem.substr(kPrefix.size());
  const auto dash = rest.find('-');
  const auto time = parse_unsigned(rest.substr(0, dash));
  if (!time) return std::nullopt;
  CrashName out{*time, 0};
  // A suffix that is no number, as in "crash-170-x.txt", reads as 0 rather than disqualifying the
  // file, so it is still listed and pruned.
  if (dash != std::string_view::npos) out.number = parse_unsigned(rest.substr(dash + 1)).value_or(0);
  return out;
}

}  // namespace

std::optional<std::uint64_t> crash_file_time(std::string_view name) {
  auto parts = parse_crash_name(name);
  if (!parts) return std::nullopt;
  return parts->time;
}

std::vector<CrashFile> list_crash_files(const fs::path& logs) {
  std::vector<CrashFile> out;
  std::error_code ec;
  fs::directory_iterator it(logs, ec);
  if (ec) return out;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    // An error part way through ends the walk but keeps the entries found so far.
    if (ec) break;
    const auto name = it->path().filename().string();
    if (auto parts = parse_crash_name(name)) out.push_back({parts->time, parts->number, it->path()});
  }
  // Numbers compare as integers, so "crash-5-10.txt" follows "crash-5-2.txt". Pruning removes from
  // the front and last_crash reads the back, so both depend on this order.
  std::sort(out.begin(), out.end(), [](const CrashFile& a, const CrashFile& b) {
    if (a.time != b.time) return a.time < b.time;
    if (a.number != b.number) return a.number < b.number;
    return a.path.filename().string() < b.path.filename().string();
  });
  return out;
}

namespace {

// The number k a new report of second n takes: past every report of that second already
// there, so that it lists as the newest even after pruning has freed smaller numbers.
std::uint64_t next_number(const std::vector<CrashFile>& reports, std::uint64_t n) {
  // Empty means no report of that second, which differs from a highest number of 0. With none the
  // result is 0, the unnumbered name; with "crash-5.txt" and "crash-5-3.txt" second 5 gives 4.
  std::optional<std::uint64_t> highest;
  for (const CrashFile& r : reports) {
    if (r.time == n) highest = std::max(highest.value_or(0), r.number);
  }
  return highest ? *highest + 1 : 0;
}

}  // namespace

Result<fs::path, AppError> save_crash_report(std::string_view text) {
  const auto logs = recorded_logs_folder();
  if (!logs) return unexpected(AppError::refusal("logs aren't available yet"));
  std::error_code ec;
  fs::create_directories(*logs, ec);
  if (ec) return unexpected(AppError::file(ec));
  // Written whole under a name that is never a report's, then given its name: a write that
  // fails (a full disk) leaves no partial report behind.
  StagedFile staged;
  if (const auto wec = staged.write(*logs, "crash", text)) return unexpected(AppError::file(wec));
  fs::path path;
  std::optional<std::uint64_t> second;
  std::uint64_t k = 0;
  for (;;) {
    const auto n = static_cast<std::uint64_t>(now_unix_seconds());
    // The folder is counted once for each second tried. If the clock moves on between attempts, k
    // starts again from the new second's own reports; within one second a taken name just raises
    // k.
    if (n != second) {
      second = n;
      k = next_number(list_crash_files(*logs), n);
    }
    path = *logs / (k == 0 ? fmt::format("crash-{}.txt", n) : fmt::format("crash-{}-{}.txt", n, k));
    // Placed exclusively: two writers in the same second can never share one name.
    const auto pec = staged.place_new(path);
    if (!pec) break;
    if (pec != std::errc::file_exists) return unexpected(AppError::file(pec));
    ++k;
  }
  auto reports = list_crash_files(*logs);
  // Adding to i instead of subtracting from the size keeps the unsigned arithmetic from wrapping
  // when there are fewer reports than the limit. Twelve reports lose indexes 0 and 1, the oldest;
  // three lose none.
  for (std::size_t i = 0; i + kCrashReportsKept < reports.size(); ++i) {
    std::error_code ignored;
    fs::remove(reports[i].path, ignored);  // a report that stays is no failure
  }
  return path;
}

std::optional<LastCrash> last_crash() {
  const auto logs = recorded_logs_folder();
  if (!logs) return std::nullopt;
  std::uint64_t acknowledged = 0;
  // A missing, unreadable or malformed acknowledgement counts as 0, so the newest report is shown
  // rather than hidden.
  if (auto text = read_file_bytes(*logs / "acknowledged"); text && valid_utf8(*text)) {
    acknowledged = parse_unsigned(trim_white_space(*text)).value_or(0);
  }
  const auto reports = list_crash_files(*logs);
  // The comparison is inclusive: with 100 acknowledged, a report of second 100 counts as seen and
  // one of 101 is returned.
  if (reports.empty() || reports.back().time <= acknowledged) return std::nullopt;
  auto report = read_file_bytes(reports.back().path);
  // A report that can't be read or isn't UTF-8 is still announced by its time, with empty text.
  if (!report || !valid_utf8(*report)) report = std::string();
  return LastCrash{reports.back().time, std::move(*report)};
}

Result<void, AppError> dismiss_crash() {
  const auto logs = recorded_logs_folder();
  if (!logs) return unexpected(AppError::refusal("logs aren't available yet"));
  std::error_code ec;
  fs::create_directories(*logs, ec);
  if (ec) return unexpected(AppError::file(ec));
  // Stored as plain decimal seconds, the form last_crash parses. Being the current time, it covers
  // each report dated up to this second, not just the newest.
  if (auto wec = write_file_replacing(*logs / "acknowledged", fmt::format("{}", now_unix_seconds()))) {
    return unexpected(AppError::file(wec));
  }
  return {};
}

}  // namespace quill::app
