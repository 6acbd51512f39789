/*
 * Writes crash reports along two paths. A panic builds its report from ordinary strings, while a
 * fatal signal uses only stack buffers and static arrays, because the heap may be unusable by
 * then. Installing needs the data folder recorded beforehand, and fills those arrays before it
 * registers the handler that reads them. The actions it replaces are kept, so that the handler can
 * pass the signal on and uninstalling can restore them.
 */
#include "app/crash_hook.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include <fmt/core.h>

#include "app/crash_report.hpp"
#include "app/data_folder.hpp"
#include "app/version.hpp"

namespace quill::app {
namespace {

std::atomic<bool> installed{false};

// Fixed-size copies so that the signal handler reads no heap-owned state.
thread_local char t_thread_name[32] = {};
char s_data_dir[PATH_MAX] = {};
char s_logs_dir[PATH_MAX] = {};
char s_system_line[128] = {};

struct FatalSignal {
  int number;
  const char* name;
};
constexpr std::array<FatalSignal, 5> kFatalSignals{{
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"}}};
// Shares its index with kFatalSignals: slot i holds the action that signal i had before
// installation.
struct sigaction s_previous[kFatalSignals.size()];
bool s_have_previous = false;
// Set once and never cleared, so the process writes at most one signal report; a later fatal
// signal goes straight to the handover.
volatile sig_atomic_t s_in_handler = 0;

// On Linux the main thread's id equals the process id.
bool is_main_thread() { return ::syscall(SYS_gettid) == ::getpid(); }

// ---- async-signal-safe helpers: no allocation, no locks, no stdio.

struct Buf {
  // Text that does not fit is cut off. The appenders leave the last byte free, which gives a path
  // room for its terminating null.
  char data[4096];
  std::size_t len = 0;
  void put(const char* s) {
    while (*s != '\0' && len + 1 < sizeof data) data[len++] = *s++;
  }
  // Digits are made last first, padded with zeros and copied out backwards: 7 at width 2 is stored
  // as '7', '0' and comes out as "07". The width must not exceed tmp; the callers here ask for at
  // most 4.
  void put_uint(unsigned long long v, int min_width = 1) {
    char tmp[24];
    int n = 0;
    do {
      tmp[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    while (n < min_width) tmp[n++] = '0';
    while (n > 0 && len + 1 < sizeof data) data[len++] = tmp[--n];
  }
};

void put_utc(Buf& b, long long t) {
  if (t < 0) t = 0;
  const long long days = t / 86400;
  const long long secs = t % 86400;
  // Days to civil date (proleptic Gregorian), without the library's locale-aware calls.
  const long long z = days + 719468;
  // Years are counted from 1 March, which puts the leap day last, in eras of 400 years or 146097
  // days. Day 0 gives z = 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which is 1
  // January 1970.
  const long long era = z / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next calendar year.
  const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  b.put_uint(static_cast<unsigned long long>(y), 4);
  b.put("-");
  b.put_uint(static_cast<unsigned long long>(m), 2);
  b.put("-");
  b.put_uint(static_cast<unsigned long long>(d), 2);
  b.put(" ");
  b.put_uint(static_cast<unsigned long long>(secs / 3600), 2);
  b.put(":");
  b.put_uint(static_cast<unsigned long long>(secs / 60 % 60), 2);
  b.put(":");
  b.put_uint(static_cast<unsigned long long>(secs % 60), 2);
  b.put(" UTC");
}

// Continues after a partial write and retries an interrupted one; on any other failure it gives up
// silently, since the handler has nowhere to report it.
void write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w <= 0) {
      if (w < 0 && errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// O_EXCL keeps an earlier report from being overwritten: a second crash in second 100 gets
// crash-100-1.txt after crash-100.txt. Only a name already taken leads to the next try; any other
// error returns at once.
int open_report_file(long long now) {
  for (unsigned k = 0; k < 1000; ++k) {
    Buf path;
    path.put(s_logs_dir);
    path.put("/crash-");
    path.put_uint(static_cast<unsigned long long>(now));
    if (k > 0) {
      path.put("-");
      path.put_uint(k);
    }
    path.put(".txt");
    path.data[path.len] = '\0';
    const int fd = ::open(path.data, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes the report if it can, then puts the earlier action back and raises the signal again. The
// signal is blocked while its handler runs, so the raised one is delivered once this returns.
void on_fatal_signal(int sig) {
  std::size_t slot = 0;
  while (slot < kFatalSignals.size() && kFatalSignals[slot].number != sig) ++slot;
  if (s_in_handler == 0 && slot < kFatalSignals.size()) {
    s_in_handler = 1;
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    const long long now = ts.tv_sec;
    ::mkdir(s_data_dir, 0755);
    ::mkdir(s_logs_dir, 0755);
    // The folders may already exist, so the results of creating them are ignored; a failed open
    // skips the report but not the handover.
    const int fd = open_report_file(now);
    if (fd >= 0) {
      Buf b;
      // put reads up to a null byte, so the text behind each data() has to end in one.
      b.put(kAppTitle.data());
      b.put(" ");
      b.put(kAppVersion.data());
      b.put("\nPanic: fatal signal ");
      b.put(kFatalSignals[slot].name);
      b.put("\nWhen: ");
      put_utc(b, now);
      b.put("\n");
      b.put(s_system_line);
      b.put("\n\nThread: ");
      b.put(t_thread_name[0] != '\0' ? t_thread_name : (is_main_thread() ? "main" : "unnamed"));
      b.put("\nAt: unknown\n\n");
      // The heading goes out before the backtrace is taken, so it is on file even if unwinding
      // fails.
      write_all(fd, b.data, b.len);
      void* frames[64];
      const int n = ::backtrace(frames, 64);
      ::backtrace_symbols_fd(frames, n, fd);
      ::close(fd);
    }
  }
  // The handler in force before ours runs next (by default: the process ends by the signal).
  if (s_have_previous && slot < kFatalSignals.size()) {
    ::sigaction(sig, &s_previous[slot], nullptr);
  } else {
    ::signal(sig, SIG_DFL);
  }
  ::raise(sig);
}

// Longer text is cut to fit, and the result is always null-terminated.
void copy_text(char* dst, std::size_t size, const std::string& src) {
  std::snprintf(dst, size, "%s", src.c_str());
}

}  // namespace

std::string location_text(std::optional<std::source_location> where) {
  if (!where) return "unknown";
  return fmt::format("{}:{}", where->file_name(), where->line());
}

std::string panic_detail(std::string_view thread, std::string_view location, std::string_view backtrace) {
  return fmt::format("Thread: {}\nAt: {}\n\n{}", thread, location, backtrace);
}

void set_thread_name(std::string_view name) {
  // Names keep at most 31 bytes, leaving one for the null; each thread has its own copy.
  const std::size_t n = std::min(name.size(), sizeof t_thread_name - 1);
  std::memcpy(t_thread_name, name.data(), n);
  t_thread_name[n] = '\0';
}

std::string current_thread_name() {
  if (t_thread_name[0] != '\0') return t_thread_name;
  return is_main_thread() ? "main" : "unnamed";
}

std::string render_backtrace(std::span<void* const> frames) {
  const int n = static_cast<int>(frames.size());
  // The symbol strings live in one malloc block, so only the outer pointer is freed. If that
  // allocation fails, each frame is listed as "?".
  std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames.data(), n), &std::free);
  std::string out;
  for (int i = 0; i < n; ++i) {
    out += fmt::format("{:>3}: {}\n", i, symbols ? symbols.get()[i] : "?");
  }
  return out;
}

std::string capture_backtrace() {
  void* frames[128];
  const int n = ::backtrace(frames, 128);
  return render_backtrace(std::span<void* const>(frames, static_cast<std::size_t>(n)));
}

void install_crash_hook() {
  const auto data = recorded_data_folder();
  // Returning before the flag is set lets a later call install once the folder is known; after
  // that, the exchange lets a single caller through.
  if (!data) return;
  if (installed.exchange(true)) return;
  copy_text(s_data_dir, sizeof s_data_dir, data->string());
  copy_text(s_logs_dir, sizeof s_logs_dir, (*data / "logs").string());
  copy_text(s_system_line, sizeof s_system_line, "System: " + system_text());
  // The first backtrace loads the unwinder; doing it now keeps that out of a signal handler.
  void* warm[2];
  (void)::backtrace(warm, 2);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    struct sigaction sa{};
    sa.sa_handler = on_fatal_signal;
    sigemptyset(&sa.sa_mask);
    // The action resets to the default as the handler is entered, so the handler has to put the
    // earlier one back itself.
    sa.sa_flags = SA_RESETHAND;
    ::sigaction(kFatalSignals[i].number, &sa, &s_previous[i]);
  }
  s_have_previous = true;
}

bool crash_hook_installed() { return installed.load(); }

void uninstall_crash_hook_for_tests() {
  // Clearing the flag also silences log_panic and allows a fresh installation.
  if (!installed.exchange(false)) return;
  if (s_have_previous) {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) ::sigaction(kFatalSignals[i].number, &s_previous[i], nullptr);
  }
  s_have_previous = false;
}

void log_panic(std::string_view message, std::optional<std::source_location> where,
               std::span<void* const> frames) {
  // Without an installed hook a panic leaves neither a report nor a line on stderr.
  if (!installed.load()) return;
  const std::string thread = current_thread_name();
  const std::string location = location_text(where);
  // Frames handed in by the caller are preferred; an empty span means the stack is captured here
  // instead.
  const std::string trace = frames.empty() ? capture_backtrace() : render_backtrace(frames);
  const std::string report = crash_report_text("Panic", message, panic_detail(thread, location, trace));
  (void)save_crash_report(report);
  // Printed whether or not the report was saved. The message is a view without a guaranteed null,
  // hence the explicit length.
  std::fprintf(stderr, "panic in thread '%s' at %s: %.*s\n", thread.c_str(), location.c_str(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace quill::app
