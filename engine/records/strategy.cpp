#include "engine/records/strategy.hpp"

#include "engine/records/json_fields.hpp"

namespace quill {

using records::read_enum_value;

namespace {

constexpr json::Field kSetMixFields[] = {
    {"pick_and_roll", false}, {"post_up", false}, {"isolation", false}, {"spot_up", false}};

constexpr json::Field kRulesFields[] = {
    {"protect", false}, {"chase", false}, {"fouls", false}, {"rest", false}, {"garbage", false}};

constexpr json::Field kStrategyFields[] = {
    {"tempo", false},    {"focus", false}, {"defense", false},   {"diet", false},  {"movement", false},
    {"glass", false},    {"sets", false},  {"coverage", false},  {"help", false},  {"closeouts", false},
    {"hands", false},    {"contact", false}, {"rules", false}};

bool read_set_mix(json::Reader& r, SetMix& out) {
  return json::read_struct(r, "struct SetMix", kSetMixFields, [&](std::size_t i) {
    switch (i) {
      case 0: return read_enum_value(r, out.pick_and_roll);
      case 1: return read_enum_value(r, out.post_up);
      case 2: return read_enum_value(r, out.isolation);
      default: return read_enum_value(r, out.spot_up);
    }
  });
}

bool read_rules(json::Reader& r, StrategyRules& out) {
  return json::read_struct(r, "struct Rules", kRulesFields, [&](std::size_t i) {
    switch (i) {
      case 0: return read_enum_value(r, out.protect);
      case 1: return read_enum_value(r, out.chase);
      case 2: return read_enum_value(r, out.fouls);
      case 3: return read_enum_value(r, out.rest);
      default: return read_enum_value(r, out.garbage);
    }
  });
}

}  // namespace

bool read_strategy(json::Reader& r, Strategy& out) {
  return json::read_struct(r, "struct Strategy", kStrategyFields, [&](std::size_t i) {
    switch (i) {
      case 0: return read_enum_value(r, out.tempo);
      case 1: return read_enum_value(r, out.focus);
      case 2: return read_enum_value(r, out.defense);
      case 3: return read_enum_value(r, out.diet);
      case 4: return read_enum_value(r, out.movement);
      case 5: return read_enum_value(r, out.glass);
      case 6: return read_set_mix(r, out.sets);
      case 7: return read_enum_value(r, out.coverage);
      case 8: return read_enum_value(r, out.help);
      case 9: return read_enum_value(r, out.closeouts);
      case 10: return read_enum_value(r, out.hands);
      case 11: return read_enum_value(r, out.contact);
      default: return read_rules(r, out.rules);
    }
  });
}

Result<Strategy, std::string> parse_strategy_json(std::string_view text) {
  return json::read_text<Strategy>(text, read_strategy);
}

Result<Strategy, std::string> strategy_from_value(const json::Value& value) {
  return json::read_value<Strategy>(value, read_strategy);
}

void write_strategy_value(json::Writer& w, const Strategy& s) {
  w.begin_object();
  w.member("tempo", enum_name(s.tempo));
  w.member("focus", enum_name(s.focus));
  w.member("defense", enum_name(s.defense));
  w.member("diet", enum_name(s.diet));
  w.member("movement", enum_name(s.movement));
  w.member("glass", enum_name(s.glass));
  w.key("sets");
  w.begin_object();
  w.member("pick_and_roll", enum_name(s.sets.pick_and_roll));
  w.member("post_up", enum_name(s.sets.post_up));
  w.member("isolation", enum_name(s.sets.isolation));
  w.member("spot_up", enum_name(s.sets.spot_up));
  w.end_object();
  w.member("coverage", enum_name(s.coverage));
  w.member("help", enum_name(s.help));
  w.member("closeouts", enum_name(s.closeouts));
  w.member("hands", enum_name(s.hands));
  w.member("contact", enum_name(s.contact));
  w.key("rules");
  w.begin_object();
  w.member("protect", enum_name(s.rules.protect));
  w.member("chase", enum_name(s.rules.chase));
  w.member("fouls", enum_name(s.rules.fouls));
  w.member("rest", enum_name(s.rules.rest));
  w.member("garbage", enum_name(s.rules.garbage));
  w.end_object();
  w.end_object();
}

void write_strategy_json(json::Writer& w, const Strategy& s) {
  w.key("strategy");
  write_strategy_value(w, s);
}

}  // namespace quill
