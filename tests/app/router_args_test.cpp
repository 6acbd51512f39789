// Argument readers: each kind read, missing, and given a value of the wrong type.
#include <gtest/gtest.h>

#include <functional>

#include "app/args.hpp"
#include "app/settings.hpp"

namespace quill::app {
namespace {

// Feeds small JSON texts to the argument readers and compares each outcome, turned into one
// string, with the expected text. parse_args makes the JSON, Args joins it to the command name
// "roster" and a shell, a Reading runs one reader on it, and shown() writes either the value or
// the rejection. That common string form lets readers of different result types share one table.
// They all read the same key, so kMissing and wrong() can build the rejections for every kind.
json::Value parse_args(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v.has_value()) << text;
  // The check above has already failed the test for a text that does not parse; the empty object
  // just lets the reader run on without using an empty result.
  return v ? *v : json::Value(json::Object{});
}

// The reader's outcome as text: the value written as JSON, or the rejection text.
using Reading = std::function<std::string(const Args&)>;

// R is any result that tests true on success and gives its value by dereference; show is called
// with that value alone, so it never has to deal with a rejection.
template <class R, class Show>
std::string shown(const R& r, Show show) {
  return r ? show(*r) : "error: " + arg_error_text(r.error());
}

std::string num(std::int64_t v) { return std::to_string(v); }

const Reading kInt = [](const Args& a) { return shown(take_int_arg(a, "playerId"), num); };
// Both bounds are allowed values. 2147483648 is one past the upper bound, and being an integer it
// is refused as an invalid value, not as an invalid type.
const Reading kI32 = [](const Args& a) {
  return shown(take_int_arg_in(a, "playerId", -2147483648LL, 2147483647LL, "i32"), num);
};
// A missing key and an explicit null both read as "none", but a value of another type is still
// refused.
const Reading kOptInt = [](const Args& a) {
  return shown(take_opt_int_arg(a, "playerId"), [](const std::optional<std::int64_t>& v) {
    return v ? num(*v) : std::string("none");
  });
};
const Reading kBool = [](const Args& a) {
  return shown(take_bool_arg(a, "playerId"), [](bool v) { return std::string(v ? "true" : "false"); });
};
// An integer is accepted and converted: 2 comes out as "2.0".
const Reading kReal = [](const Args& a) {
  return shown(take_real_arg(a, "playerId"), [](double v) { return json::display_real(v); });
};
const Reading kText = [](const Args& a) {
  return shown(take_string_arg(a, "playerId"), [](const std::string& v) { return "'" + v + "'"; });
};
// The quotes keep a given text 'none' apart from the unquoted none of an absent one.
const Reading kOptText = [](const Args& a) {
  return shown(take_opt_string_arg(a, "playerId"), [](const std::optional<std::string>& v) {
    return v ? "'" + *v + "'" : std::string("none");
  });
};
// A semicolon follows each element, so [1,2,3] shows as "1;2;3;" and an empty list as an empty
// string. One bad element refuses the whole list.
const Reading kIntList = [](const Args& a) {
  return shown(take_int_list_arg(a, "playerId"), [](const std::vector<std::int64_t>& v) {
    std::string out;
    for (auto x : v) out += num(x) + ";";
    return out;
  });
};
// Null counts as a value here, unlike in the optional readers; a missing key is refused.
const Reading kValue = [](const Args& a) {
  return shown(take_value_arg(a, "playerId"), [](const json::Value& v) { return json::to_string(v); });
};
// Written back through settings_json, so the case shows what was kept: the absent fullscreen
// becomes false and the unknown key "extra" is dropped.
const Reading kRecord = [](const Args& a) {
  return shown(take_record_arg<Settings>(a, "playerId", read_settings), settings_json);
};

// Starts with the "error: " that shown() puts before a rejection, as wrong() does.
constexpr const char* kMissing = "error: invalid args `playerId` for command `roster`: command roster missing required key playerId";

std::string wrong(std::string_view message) {
  return "error: invalid args `playerId` for command `roster`: " + std::string(message);
}

TEST(RouterArgs, EachKindReadsItsValueAndRefusesOthers) {
  struct Case {
    const char* label;
    // Points at the readers above, which live as long as the program, so the table copies no
    // function objects.
    const Reading* read;
    const char* args;
    // Owns its text, because wrong() returns a temporary string that a plain pointer would
    // outlive.
    std::string expected;
  };
  const Case cases[] = {
      {"int", &kInt, R"({"playerId":42})", "42"},
      {"int negative", &kInt, R"({"playerId":-7})", "-7"},
      {"int missing", &kInt, R"({"programId":1})", kMissing},
      {"int null", &kInt, R"({"playerId":null})", wrong("invalid type: null, expected i64")},
      {"int real", &kInt, R"({"playerId":40.0})", wrong("invalid type: floating point `40.0`, expected i64")},
      {"int text", &kInt, R"({"playerId":"42"})", wrong("invalid type: string \"42\", expected i64")},
      {"i32 out of range", &kI32, R"({"playerId":2147483648})", wrong("invalid value: integer `2147483648`, expected i32")},
      {"opt int", &kOptInt, R"({"playerId":3})", "3"},
      {"opt int null", &kOptInt, R"({"playerId":null})", "none"},
      {"opt int missing", &kOptInt, R"({})", "none"},
      {"opt int bool", &kOptInt, R"({"playerId":true})", wrong("invalid type: boolean `true`, expected i64")},
      {"bool", &kBool, R"({"playerId":true})", "true"},
      {"bool missing", &kBool, R"({})", kMissing},
      {"bool int", &kBool, R"({"playerId":1})", wrong("invalid type: integer `1`, expected a boolean")},
      {"real from int", &kReal, R"({"playerId":2})", "2.0"},
      {"real text", &kReal, R"({"playerId":"x"})", wrong("invalid type: string \"x\", expected f64")},
      {"text", &kText, R"({"playerId":"abc"})", "'abc'"},
      {"text missing", &kText, R"({})", kMissing},
      {"text array", &kText, R"({"playerId":[]})", wrong("invalid type: sequence, expected a string")},
      {"opt text null", &kOptText, R"({"playerId":null})", "none"},
      {"opt text int", &kOptText, R"({"playerId":1})", wrong("invalid type: integer `1`, expected a string")},
      {"int list", &kIntList, R"({"playerId":[1,2,3]})", "1;2;3;"},
      {"int list empty", &kIntList, R"({"playerId":[]})", ""},
      {"int list element", &kIntList, R"({"playerId":[1,"2"]})", wrong("invalid type: string \"2\", expected i64")},
      {"int list object", &kIntList, R"({"playerId":{}})", wrong("invalid type: map, expected a sequence")},
      {"int list missing", &kIntList, R"({})", kMissing},
      {"value null", &kValue, R"({"playerId":null})", "null"},
      {"value object", &kValue, R"({"playerId":{"a":[1]}})", R"({"a":[1]})"},
      {"value missing", &kValue, R"({})", kMissing},
      {"record", &kRecord, R"({"playerId":{"reduce_motion":true,"extra":{"x":1}}})",
       R"({"fullscreen":false,"reduce_motion":true})"},
      {"record wrong", &kRecord, R"({"playerId":7})", wrong("invalid type: integer `7`, expected struct Settings")},
      {"record missing", &kRecord, R"({})", kMissing},
  };
  const ShellHooks shell;
  for (const auto& c : cases) {
    const json::Value v = parse_args(c.args);
    const Args args{"roster", v, shell};
    EXPECT_EQ((*c.read)(args), c.expected) << c.label;
  }
}

TEST(RouterArgs, KeysAreCaseSensitive) {
  // Both near spellings are present, so a reader that ignored case or converted between naming
  // styles would give 1 or 2 instead of the missing key text.
  const json::Value v = parse_args(R"({"PlayerId":1,"player_id":2})");
  const ShellHooks shell;
  EXPECT_EQ(kInt(Args{"roster", v, shell}), kMissing);
}

}  // namespace
}  // namespace quill::app
