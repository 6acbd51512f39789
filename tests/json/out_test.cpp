#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/json/out.hpp"

namespace quill::json::out_test {

enum class Side { home, away };
std::string_view enum_name(Side s) { return s == Side::home ? "home" : "away"; }

struct Shot {
  int x = 0;
  bool made = false;
};
void write_json(Writer& w, const Shot& s) {
  static constexpr Outs kShotOut{out("x", &Shot::x), out("made", &Shot::made)};
  kShotOut.write(w, s);
}

struct Line {
  std::int64_t id = 0;
  std::string name;
  double rate = 0;
  float clock = 0;
  Side side = Side::home;
  std::optional<std::int64_t> rank;
  std::vector<Shot> shots;
  std::uint8_t height = 0;
};

constexpr Outs kLineOut{
    out("id", &Line::id),
    out("name", &Line::name),
    out("rate", &Line::rate),
    out("clock", &Line::clock),
    out("side", &Line::side),
    out("rank", &Line::rank),
    out("shots", &Line::shots),
    out("height", &Line::height),
    out("label", [](const Line& l) { return l.name + " #" + std::to_string(l.id); }),
};

// Each kind of member is written as the hand-written writer would: a float by its own short
// form, an enum by name, an empty optional as null, a record through its writer.
TEST(Outs, WritesEachMemberByItsType) {
  Line l{7, "Gray", 0.1, 0.1f, Side::away, std::nullopt, {{3, true}, {-2, false}}, 200};
  Writer w;
  kLineOut.write(w, l);
  EXPECT_EQ(w.str(),
            R"({"id":7,"name":"Gray","rate":0.1,"clock":0.1,"side":"away","rank":null,)"
            R"("shots":[{"x":3,"made":true},{"x":-2,"made":false}],"height":200,"label":"Gray #7"})");

  l.rank = 12;
  l.shots.clear();
  Writer members;
  members.begin_object();
  members.member("first", true);
  kLineOut.write_members(members, l);
  members.end_object();
  EXPECT_EQ(members.str(),
            R"({"first":true,"id":7,"name":"Gray","rate":0.1,"clock":0.1,"side":"away","rank":12,)"
            R"("shots":[],"height":200,"label":"Gray #7"})");
}

// A key is copied as it is only when no byte of it needs an escape; any other is escaped as
// Writer::key escapes it, first member or not.
TEST(Outs, KeysThatNeedAnEscapeAreEscaped) {
  struct Pair {
    int a = 1;
    int b = 2;
  };
  struct Case {
    std::string_view first, second, want;
  };
  const Case cases[] = {
      {"plain", "x y/\x7f", "{\"plain\":1,\"x y/\x7f\":2}"},
      {"q\"uote", "back\\slash", R"({"q\"uote":1,"back\\slash":2})"},
      {std::string_view("\x00", 1), "tab\t", R"({"\u0000":1,"tab\t":2})"},
      {"", "\x1f", R"({"":1,"\u001f":2})"},
  };
  for (const Case& c : cases) {
    const Outs form{out(c.first, &Pair::a), out(c.second, &Pair::b)};
    Writer w;
    form.write(w, Pair{});
    EXPECT_EQ(w.str(), c.want) << c.want;
  }
}

}  // namespace quill::json::out_test
