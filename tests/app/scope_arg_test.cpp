// The scope argument of the league/conference/program views: both accepted forms and every
// refusal, as the caller sees it inside the "invalid args" rejection.
#include <gtest/gtest.h>

#include <string>

#include "app/args.hpp"
#include "app/shared/scope_arg.hpp"
#include "app/tables/rushmore.hpp"

namespace quill::app {
namespace {

// Folds both outcomes into one string, so the table can hold accepted and refused scopes side by
// side. An accepted scope reads as kind and id, such as `program 7`; a refusal is the full error
// text.
std::string read(std::string_view scope_json) {
  auto v = json::parse("{\"scope\":" + std::string(scope_json) + "}");
  EXPECT_TRUE(v.has_value()) << scope_json;
  // EXPECT only records the failure and goes on, so this return keeps an empty `v` from being
  // dereferenced below.
  if (!v) return "unparsed";
  const ShellHooks shell;
  const Args args{"leaders", *v, shell};
  auto r = take_record_arg<Scope>(args, "scope", read_scope);
  if (!r) return arg_error_text(r.error());
  return std::string(mountain_scope_text(r->kind)) + " " + std::to_string(r->id);
}

// The command name here must match the one `read` puts in its Args, or every refusal in the table
// stops matching.
std::string refused(std::string_view reason) {
  return "invalid args `scope` for command `leaders`: " + std::string(reason);
}

TEST(ScopeArg, ReadsBothFormsAndRefusesTheRest) {
  struct Case {
    const char* scope;
    std::string expected;
  };
  // National takes a missing or null id but refuses even 0, while the other two kinds need an
  // integer. A negative id passes, so this layer checks the type and not the range.
  // 18446744073709551615 is 2^64 - 1, an integer too large for i64, hence `invalid value` where
  // 3.5 gives `invalid type`. The array form is positional, kind then id, and its length must be
  // exactly two.
  const Case cases[] = {
      {R"({"kind":"national"})", "national 0"},
      {R"({"kind":"national","id":null})", "national 0"},
      {R"({"kind":"national","id":0})", refused("invalid type: integer `0`, expected unit")},
      {R"({"id":7,"kind":"program"})", "program 7"},
      {R"({"kind":"program","id":7,"extra":true})", "program 7"},
      {R"({"kind":{"conference":null},"id":4})", "conference 4"},
      {R"({"kind":"conference","id":-3})", "conference -3"},
      {R"({"kind":"program"})", refused("missing field `id`")},
      {R"({"id":7})", refused("missing field `kind`")},
      {R"({"kind":"National"})",
       refused("unknown variant `National`, expected one of `national`, `conference`, `program`")},
      {R"({"kind":{},"id":1})", refused("invalid value: map, expected map with a single key")},
      {R"({"kind":{"program":null,"conference":null},"id":1})",
       refused("invalid value: map, expected map with a single key")},
      {R"({"kind":3,"id":1})", refused("invalid type: integer `3`, expected string or map")},
      {R"({"kind":"conference","id":"3"})", refused("invalid type: string \"3\", expected i64")},
      {R"({"kind":"conference","id":3.5})", refused("invalid type: floating point `3.5`, expected i64")},
      {R"({"kind":"conference","id":18446744073709551615})",
       refused("invalid value: integer `18446744073709551615`, expected i64")},
      {R"(["program",4])", "program 4"},
      {R"(["national",null])", "national 0"},
      {R"([])", refused("invalid length 0, expected tuple of 2 elements")},
      {R"(["program"])", refused("invalid length 1, expected tuple of 2 elements")},
      {R"(["program",4,5])", refused("invalid length 3, expected tuple of 2 elements")},
      {R"([1,4])", refused("invalid type: integer `1`, expected a string")},
      {R"(null)", refused("invalid type: null, expected struct Scope")},
      {R"("program")", refused("invalid type: string \"program\", expected struct Scope")},
  };
  // EXPECT rather than ASSERT, so one wrong text does not hide the cases after it; the scope is
  // printed to tell them apart.
  for (const auto& c : cases) EXPECT_EQ(read(c.scope), c.expected) << c.scope;
}

}  // namespace
}  // namespace quill::app
