#pragma once
// Every program ranked by the class it has signed this year: the sum of its signees' class
// points, a signee worth more the better his national rank.
#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

Result<Json, AppError> class_rankings(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
