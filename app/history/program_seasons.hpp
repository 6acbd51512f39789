#pragma once
// A program's finished seasons and the current year's seasons of every program, as the
// history and season-review screens show them; the season preview reads the same rows.
#include <cstdint>
#include <vector>

#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/tables/season_rows.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// The program's rows newest first, each with the program's national class rank of its year
// (none for a year without ranks).
Result<std::vector<SeasonRow>, AppError> load_program_seasons(db::Connection& c, std::int64_t program_id);

void program_season_json(json::Writer& w, const SeasonRow& row);
void write_season_rows(json::Writer& w, const std::vector<SeasonRow>& rows);

// Furthest finish first, then NET rank (none as 999); equal rows keep their order.
void sort_for_review(std::vector<SeasonRow>& rows);

// The argument `programId`, read as the program commands read it.

Result<Json, AppError> program_history(SaveCall& call, const ProgramIdArgs& args);
Result<Json, AppError> season_review(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
