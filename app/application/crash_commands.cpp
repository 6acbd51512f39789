/*
 * Passes front-end errors to the application log or into a saved crash report, and reads back or
 * dismisses the last report.
 */
#include "app/application/crash_commands.hpp"

#include "app/app_log.hpp"
#include "app/args.hpp"
#include "app/crash_report.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kLastCrashOut{json::out("time", &LastCrash::time), json::out("report", &LastCrash::report)};

}  // namespace

CommandResult cmd_log_error(Session&, const Args& args) {
  QUILL_TRY(const std::string message, take_string_arg(args, "message"));
  // The prefix marks the entry's source. Log faults are silent, so the command succeeds even if
  // nothing was written.
  append_app_log("ui: " + message);
  return json_null();
}

CommandResult cmd_report_crash(Session&, const Args& args) {
  QUILL_TRY(const std::string message, take_string_arg(args, "message"));
  QUILL_TRY(const std::string detail, take_string_arg(args, "detail"));
  const std::string report = crash_report_text("UI error", message, detail);
  // Saved before answering: a failed save returns its error and no report text.
  QUILL_TRY(save_crash_report(report));
  json::Writer w;
  w.string(report);
  return json_from(w);
}

CommandResult cmd_last_crash(Session&, const Args&) {
  // No crash is an ordinary answer, null.
  const auto crash = last_crash();
  if (!crash) return json_null();
  json::Writer w;
  kLastCrashOut.write(w, *crash);
  return json_from(w);
}

CommandResult cmd_dismiss_crash(Session&, const Args&) {
  QUILL_TRY(dismiss_crash());
  return json_null();
}

}  // namespace quill::app
