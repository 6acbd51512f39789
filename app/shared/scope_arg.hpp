#pragma once
// The `scope` argument of the views that show the league, one conference or one program
// (the mountains and the record book). One reader, so every such command refuses the same
// forms with the same texts.
#include "common/json/json.hpp"
#include "engine/league/legacy.hpp"

namespace quill::app {

// The national scope carries no id and reads as id 0, the id its queries use.
using Scope = MountainKey;

// {"kind": "national" | "conference" | "program", "id": n} with the keys in any order and
// other keys ignored, or the pair ["kind", id]. The national scope takes no id (absent or
// null); the others need an integer id, which is not checked against the save.
bool read_scope(json::Reader& r, Scope& out);

}  // namespace quill::app
