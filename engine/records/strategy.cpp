/*
 * Reads and writes a strategy as one JSON object with two nested objects, the set mix and the
 * rules. Each of the three records has a constant form that drives both directions, and the
 * strategy's form hands "sets" and "rules" to the overloads of read_record and write_json for
 * their types. Text and parsed values go through the same reader, so both accept the same members.
 */
#include "engine/records/strategy.hpp"

#include "engine/records/record_form.hpp"

namespace quill {

using records::field;

namespace {

constexpr records::Form kSetMixForm{"struct SetMix", field("pick_and_roll", &SetMix::pick_and_roll),
                                    field("post_up", &SetMix::post_up), field("isolation", &SetMix::isolation),
                                    field("spot_up", &SetMix::spot_up)};

constexpr records::Form kRulesForm{"struct Rules", field("protect", &StrategyRules::protect),
                                   field("chase", &StrategyRules::chase), field("fouls", &StrategyRules::fouls),
                                   field("rest", &StrategyRules::rest), field("garbage", &StrategyRules::garbage)};

}  // namespace

// The nested records' reader and writer, found by the strategy's form.
bool read_record(json::Reader& r, SetMix& out) { return kSetMixForm.read(r, out); }
// These overloads stand outside the unnamed namespace because lookup by argument type searches
// quill itself and would not see them in there.
void write_json(json::Writer& w, const SetMix& s) { kSetMixForm.write(w, s); }
bool read_record(json::Reader& r, StrategyRules& out) { return kRulesForm.read(r, out); }
void write_json(json::Writer& w, const StrategyRules& s) { kRulesForm.write(w, s); }

namespace {

// No member is required, here or in the nested forms, so {"sets": {"post_up": ...}} sets that one
// value and leaves the rest as out held it.
constexpr records::Form kStrategyForm{
    "struct Strategy",
    field("tempo", &Strategy::tempo),
    field("focus", &Strategy::focus),
    field("defense", &Strategy::defense),
    field("diet", &Strategy::diet),
    field("movement", &Strategy::movement),
    field("glass", &Strategy::glass),
    field("sets", &Strategy::sets),
    field("coverage", &Strategy::coverage),
    field("help", &Strategy::help),
    field("closeouts", &Strategy::closeouts),
    field("hands", &Strategy::hands),
    field("contact", &Strategy::contact),
    field("rules", &Strategy::rules)};

}  // namespace

bool read_strategy(json::Reader& r, Strategy& out) { return kStrategyForm.read(r, out); }

Result<Strategy, std::string> parse_strategy_json(std::string_view text) {
  return json::read_text<Strategy>(text, read_strategy);
}

Result<Strategy, std::string> strategy_from_value(const json::Value& value) {
  return json::read_value<Strategy>(value, read_strategy);
}

void write_strategy_value(json::Writer& w, const Strategy& s) { kStrategyForm.write(w, s); }

// Writes a key and its value, not a whole document, so the caller must already have an object open
// in w; write_strategy_value gives the bare object.
void write_strategy_json(json::Writer& w, const Strategy& s) {
  w.key("strategy");
  write_strategy_value(w, s);
}

}  // namespace quill
