#pragma once
// The development report of a program for the game year: each rostered player's growth in the
// off-season, before and after, with the breakdown of that growth where the advance kept its
// inputs, and the program's own growth inputs. It only reads.
#include <cstdint>
#include <string_view>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

// year - hs_class: 0 "FR" (the report counts a signee of the year as a freshman), 1 "SO",
// 2 "JR", 3 or 4 "SR", anything else "--".
std::string_view report_class_label(std::int64_t hs_class, std::int64_t year);

Result<Json, AppError> development_report(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
