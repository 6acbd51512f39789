#pragma once
// The user's coaching decisions in a coached game. The save keeps the sides at tip-off and the
// actions in the order taken; the game is replayed from them on every call.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/enum_names.hpp"
#include "engine/records/strategy.hpp"

namespace quill {

enum class PlayCall : std::uint8_t { Normal, Hold, Three, PickAndRoll, PostUp, Isolation, Foul };

template <> struct EnumNames<PlayCall> {
  static constexpr std::array<std::string_view, 7> names = {"normal",   "hold",      "three", "pick_and_roll",
                                                            "post_up", "isolation", "foul"};
};

// One of the user's defenders and the opponent he is to guard.
struct Matchup {
  std::int64_t defender = 0;
  std::int64_t man = 0;
  friend bool operator==(const Matchup&, const Matchup&) = default;
};

namespace action {
struct Sub {  // `off` leaves the floor, `on` takes his slot
  std::int64_t on = 0;
  std::int64_t off = 0;
  friend bool operator==(const Sub&, const Sub&) = default;
};
struct Switch {  // two players on the floor trade slots
  std::int64_t a = 0;
  std::int64_t b = 0;
  friend bool operator==(const Switch&, const Switch&) = default;
};
struct Timeout {
  friend bool operator==(const Timeout&, const Timeout&) = default;
};
struct Strategy {
  quill::Strategy strategy;
  friend bool operator==(const Strategy&, const Strategy&) = default;
};
struct AutoSubs {
  bool on = false;
  friend bool operator==(const AutoSubs&, const AutoSubs&) = default;
};
struct Feature {  // none clears the go-to player
  std::optional<std::int64_t> player;
  friend bool operator==(const Feature&, const Feature&) = default;
};
struct Matchups {  // replaces the previous assignments; empty clears them
  std::vector<Matchup> pairs;
  friend bool operator==(const Matchups&, const Matchups&) = default;
};
struct Double {  // the opposing player to double-team; none stops it
  std::optional<std::int64_t> player;
  friend bool operator==(const Double&, const Double&) = default;
};
struct Call {
  PlayCall call = PlayCall::Normal;
  friend bool operator==(const Call&, const Call&) = default;
};
struct Staff {  // the staff decide the next possession
  friend bool operator==(const Staff&, const Staff&) = default;
};
}  // namespace action

// The variant index is the tag (0 sub ... 9 staff).
using Action = std::variant<action::Sub, action::Switch, action::Timeout, action::Strategy, action::AutoSubs,
                            action::Feature, action::Matchups, action::Double, action::Call, action::Staff>;

// The "kind" names in tag order.
inline constexpr std::array<std::string_view, 10> kActionKindNames = {
    "sub", "switch", "timeout", "strategy", "auto_subs", "feature", "matchups", "double", "call", "staff"};
inline std::string_view action_kind_name(const Action& a) { return kActionKindNames[a.index()]; }

bool read_matchup(json::Reader& r, Matchup& out);  // "struct Matchup"
// An action is read whole first and then from the copy ("internally tagged enum Action").
bool read_action(json::Reader& r, Action& out);
bool read_action_list(json::Reader& r, std::vector<Action>& out);  // "a sequence"

// The actions column.
Result<std::vector<Action>, std::string> parse_action_list_json(std::string_view text);
// The action argument of a command.
Result<Action, std::string> action_from_value(const json::Value& value);

// An object: "kind" first, then the variant's members in declaration order.
void write_action(json::Writer& w, const Action& a);
void write_action_list(json::Writer& w, std::span<const Action> actions);
std::string write_action_json(const Action& a);
std::string write_action_list_json(std::span<const Action> actions);

}  // namespace quill
