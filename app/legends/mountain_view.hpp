#pragma once
// The views of the mountains: one mountain with its faces, the players next in line and its
// log; the candidates for the user's own school's mountain; and the faces the season close
// carved in one year on the three mountains that concern the user.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/scope_arg.hpp"
#include "app/tables/rushmore.hpp"
#include "common/json/json.hpp"

namespace quill::app {

struct MountainScopeArgs {
  Scope scope;
  static ArgResult<MountainScopeArgs> read(const Args& a);
};
struct CarvingsYearArgs {
  std::int64_t year = 0;
  static ArgResult<CarvingsYearArgs> read(const Args& a);
};

// An event of a mountain's log as an object value: year, player_id, name, school, replaced_id,
// replaced, picked_by.
void write_json(json::Writer& w, const MountainEventRow& event);

// {"faces", "next", "events", "editable", "seasons"}; needs no chosen program. Reads only.
Result<Json, AppError> rushmore(SaveCall& call, const MountainScopeArgs& args);
// Every candidate of the user's school's mountain as a legend's card, best legacy first.
Result<Json, AppError> rushmore_candidates(SaveCall& call, const NoArgs& args);
// The national, conference and school carvings of the year, in that order; [] before a
// program is chosen.
Result<Json, AppError> rushmore_carvings(SaveCall& call, const CarvingsYearArgs& args);

}  // namespace quill::app
