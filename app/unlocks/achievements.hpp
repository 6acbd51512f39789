#pragma once
// The game's 25 achievements, which belong to the user across every save, and the one written
// form of a list of them shared by `achievements`, `take_unlocks` and the unlock check.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/command.hpp"

namespace quill::app {

struct Achievement {
  std::string_view key;  // the identifier in the file and `id` in answers
  std::string_view title;
  std::string_view description;
};

inline constexpr std::size_t kAchievementCount = 25;

// The fixed table, in the order every list shows and every check queues.
inline constexpr std::array<Achievement, kAchievementCount> kAchievementTable{{
    {"first_win", "Tip-Off", "Win a game"},
    {"game_day_win", "Floor General", "Win a game you managed on Game Day"},
    {"thirty_wins", "Thirty", "Win 30 games in a season"},
    {"conference_title", "Regular Season Champions", "Win your conference"},
    {"tournament_title", "Tournament Champions", "Win your conference tournament"},
    {"field", "Bid Day", "Make the national tournament"},
    {"second_weekend", "Second Weekend", "Reach the regional semifinals"},
    {"final_four", "Last Four Standing", "Reach the national semifinals"},
    {"champion", "National Champions", "Win the national title"},
    {"repeat", "Back-to-Back", "Win consecutive national titles"},
    {"dynasty", "Dynasty", "Win three national titles"},
    {"cinderella", "Cinderella", "Win the national title at a program under 50 prestige when you took over"},
    {"builder", "Program Builder", "Raise a program's prestige 20 points on your watch"},
    {"five_star", "Blue Chip", "Sign a five-star recruit"},
    {"top10_class", "Top Ten Class", "Sign a top-10 class"},
    {"top_class", "Signing Day Kings", "Sign the nation's top class"},
    {"facility_max", "State of the Art", "Build a facility to level 5"},
    {"poy", "Player of the Year", "Coach the national Player of the Year"},
    {"all_american", "All-National", "Coach a first-team national selection"},
    {"exceeded", "Overachiever", "Beat expectations by 15"},
    {"survivor", "Off the Hot Seat", "Go from the hot seat to secure"},
    {"new_job", "Moving Up", "Take a job offer"},
    {"fired", "Pink Slip", "Get fired"},
    {"decade", "Ten Seasons", "Coach ten seasons"},
    {"lifer", "Lifer", "Coach twenty seasons at one program"},
}};

// The entry of a table row, unlocked at `unlocked` when given.
PendingUnlock achievement_entry(const Achievement& a, std::optional<std::uint64_t> unlocked);

// The compact array of the entries, in list order: id, name, description, unlocked (null while
// locked).
std::string write_achievement_list(const std::vector<PendingUnlock>& entries);

// All 25 in table order with the file's unlock times; reads only the achievements file, so it
// takes no lock and needs no save.
CommandResult cmd_achievements(Session& session, const Args& args);

}  // namespace quill::app
