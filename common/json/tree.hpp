#pragma once
// Building a DOM value from text, for parse() and for the text reader's capture().
#include <vector>

#include "common/json/json.hpp"
#include "common/json/scan.hpp"

namespace quill::json::detail {

enum class Duplicates : bool {
  Merge,   // the later of two equal names replaces the earlier (command arguments)
  Refuse,  // "duplicate field" (documents read as records)
};

// Elements and members gather here, one list per depth, and move into a container of the right
// size once it is complete: one allocation per array or object instead of one per growth step.
struct TreeScratch {
  std::vector<std::vector<Value>> arrays;
  std::vector<Object> objects;
};

// The next value at sc.p (after white space) into `out`.
bool parse_tree(Scanner& sc, Value& out, Duplicates duplicates, TreeScratch& scratch);

}  // namespace quill::json::detail
