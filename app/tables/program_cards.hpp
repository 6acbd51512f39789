#pragma once
// The save's programs as program lists show them: school, conference, prestige, colours and
// the mean overall of the rostered players.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/rosters.hpp"
#include "common/result.hpp"

namespace quill::app {

struct ProgramColors {
  std::string primary;  // "#rrggbb"
  std::string secondary;
  friend bool operator==(const ProgramColors&, const ProgramColors&) = default;
};

// Colours read as stored, where a NULL column (a program made before colours were filled in, or
// edited by hand) shows the league's default colours rather than failing the view.
inline ProgramColors colors_or_default(std::optional<std::string> primary, std::optional<std::string> secondary) {
  return {primary ? std::move(*primary) : std::string(kDefaultPrimaryColor),
          secondary ? std::move(*secondary) : std::string(kDefaultSecondaryColor)};
}

struct ProgramCard {
  std::int64_t id = 0;
  std::string school;
  std::string nickname;
  std::string conference;  // the abbreviation of its present conference
  std::string city;
  std::string state;
  std::int64_t prestige = 0;
  std::int32_t team_ovr = 0;  // mean overall of its rostered players, halves away from zero; 0 with none
  ProgramColors colors;
  friend bool operator==(const ProgramCard&, const ProgramCard&) = default;
};

// Every program, ordered by school. A program without colours is a database error (the repair
// pass run on opening fills them).
Result<std::vector<ProgramCard>, AppError> load_program_list(db::Connection& c);

struct ProgramRoster {
  ProgramCard program;
  std::vector<RosterPlayer> players;  // in roster order (see load_roster_players)
};

// The program's card and rostered players in `year`; an id that is no program is the damaged
// save "no program {}".
Result<ProgramRoster, AppError> load_players_with_ratings(db::Connection& c, std::int64_t program_id, std::int64_t year);

}  // namespace quill::app
