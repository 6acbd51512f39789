/*
 * Answers with the headlines of one requested week. The week is read from the arguments, and the
 * programs, conference abbreviations and played games are then loaded and handed to the engine,
 * whose notes are written in the order received.
 */
#include "app/views/week_notes_view.hpp"

#include "app/tables/programs.hpp"
#include "app/tables/schedule.hpp"
#include "common/json/out.hpp"
#include "engine/league/schedule.hpp"
#include "engine/league/week_notes.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kWeekNoteOut{
    json::out("program_id", &WeekNote::program_id),
    json::out("school", &WeekNote::school),
    json::out("label", &WeekNote::label),
    json::out("title", &WeekNote::title)};

}  // namespace

ArgResult<WeekArgs> WeekArgs::read(const Args& a) { return read_args<WeekArgs>(a, arg("week", &WeekArgs::week)); }

Result<Json, AppError> week_notes(SaveCall& call, const WeekArgs& args) {
  json::Writer w;
  w.begin_array();
  // Checked before week_days sees the number; a week outside the range skips every load and still
  // gets a valid [].
  if (args.week >= 1 && args.week <= kRegularWeeks) {
    QUILL_TRY(const std::vector<NoteProgram> programs, load_programs_by_school(call.db));
    QUILL_TRY(const auto abbrevs, load_conference_abbrevs(call.db));
    QUILL_TRY(const std::vector<NoteGame> games,
              load_played_regular_games(call.db, call.game.year, static_cast<std::int32_t>(week_days(args.week).end)));
    // The quill:: qualifier matters, because inside this function the plain name finds the view
    // itself first.
    for (const WeekNote& n : quill::week_notes(programs, abbrevs, games, args.week)) kWeekNoteOut.write(w, n);
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
