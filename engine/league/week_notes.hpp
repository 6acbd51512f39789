#pragma once
// The headlines of one regular-season week: conferences whose first place changed hands and
// the longest winning streaks that grew, found by replaying the year's games to the week's end.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace quill {

inline constexpr std::int32_t kRegularWeeks = 15;
inline constexpr std::int32_t kNoteStreakMin = 7;  // a run shorter than this is no news
inline constexpr std::size_t kStreakNotes = 3;

struct NoteProgram {
  std::int64_t id = 0;
  std::string school;
  std::int64_t conference_id = 0;  // the program's current conference
};

// A played regular-season game.
struct NoteGame {
  std::int32_t day = 0;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  std::int32_t home_pts = 0;
  std::int32_t away_pts = 0;
  bool conference = false;
};

struct WeekNote {
  std::int64_t program_id = 0;
  std::string school;
  std::string label;  // "Conference race" or "Winning streak"
  std::string title;
  friend bool operator==(const WeekNote&, const WeekNote&) = default;
};

// programs: in school order. games: the year's played regular-season games before the week's
// end, in (day, id) order. A week outside 1 to 15 has no notes.
std::vector<WeekNote> week_notes(std::span<const NoteProgram> programs,
                                 const std::map<std::int64_t, std::string>& abbrevs,
                                 std::span<const NoteGame> games, std::int32_t week);

}  // namespace quill
