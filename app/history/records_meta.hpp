#pragma once
// What the record pages can offer before any board is asked for: the years with statistics,
// the years with awards, and the conferences and programs of the scope pickers.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

Result<Json, AppError> records_meta(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
