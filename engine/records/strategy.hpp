#pragma once
// One team's game plan: eleven single settings, four set weights and five late-game and
// rotation rules, each an enumeration held as its index. Engine tables for a setting are
// indexed by that number.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/enum_names.hpp"

namespace quill {

enum class Tempo : std::uint8_t { Grind, Slow, Normal, Fast, Run };
enum class Focus : std::uint8_t { Inside, Balanced, Perimeter };
enum class Defense : std::uint8_t { Man, Zone, Press, Trap };
enum class Diet : std::uint8_t { RimAndThree, Balanced, PullUp };
enum class Movement : std::uint8_t { Extra, Normal, Quick };
enum class Glass : std::uint8_t { Crash, Normal, GetBack };
enum class SetWeight : std::uint8_t { Less, Normal, More };
enum class Coverage : std::uint8_t { Drop, Hedge, Switch, Blitz };
enum class Help : std::uint8_t { Pack, Normal, StayHome };
enum class Closeouts : std::uint8_t { Hard, Normal, Soft };
enum class Hands : std::uint8_t { Gamble, Normal, Solid };
enum class Contact : std::uint8_t { Physical, Normal, Clean };
enum class Protect : std::uint8_t { Early, Normal, Attack };
enum class Chase : std::uint8_t { Early, Normal, Late };
enum class FoulTrouble : std::uint8_t { Sit, Normal, Ride };
enum class Rest : std::uint8_t { Fresh, Normal, Ride };
enum class Garbage : std::uint8_t { Early, Normal, Never };

template <> struct EnumNames<Tempo> { static constexpr std::array<std::string_view, 5> names = {"grind", "slow", "normal", "fast", "run"}; };
template <> struct EnumNames<Focus> { static constexpr std::array<std::string_view, 3> names = {"inside", "balanced", "perimeter"}; };
template <> struct EnumNames<Defense> { static constexpr std::array<std::string_view, 4> names = {"man", "zone", "press", "trap"}; };
template <> struct EnumNames<Diet> { static constexpr std::array<std::string_view, 3> names = {"rim_and_three", "balanced", "pull_up"}; };
template <> struct EnumNames<Movement> { static constexpr std::array<std::string_view, 3> names = {"extra", "normal", "quick"}; };
template <> struct EnumNames<Glass> { static constexpr std::array<std::string_view, 3> names = {"crash", "normal", "get_back"}; };
template <> struct EnumNames<SetWeight> { static constexpr std::array<std::string_view, 3> names = {"less", "normal", "more"}; };
template <> struct EnumNames<Coverage> { static constexpr std::array<std::string_view, 4> names = {"drop", "hedge", "switch", "blitz"}; };
template <> struct EnumNames<Help> { static constexpr std::array<std::string_view, 3> names = {"pack", "normal", "stay_home"}; };
template <> struct EnumNames<Closeouts> { static constexpr std::array<std::string_view, 3> names = {"hard", "normal", "soft"}; };
template <> struct EnumNames<Hands> { static constexpr std::array<std::string_view, 3> names = {"gamble", "normal", "solid"}; };
template <> struct EnumNames<Contact> { static constexpr std::array<std::string_view, 3> names = {"physical", "normal", "clean"}; };
template <> struct EnumNames<Protect> { static constexpr std::array<std::string_view, 3> names = {"early", "normal", "attack"}; };
template <> struct EnumNames<Chase> { static constexpr std::array<std::string_view, 3> names = {"early", "normal", "late"}; };
template <> struct EnumNames<FoulTrouble> { static constexpr std::array<std::string_view, 3> names = {"sit", "normal", "ride"}; };
template <> struct EnumNames<Rest> { static constexpr std::array<std::string_view, 3> names = {"fresh", "normal", "ride"}; };
template <> struct EnumNames<Garbage> { static constexpr std::array<std::string_view, 3> names = {"early", "normal", "never"}; };

struct SetMix {
  SetWeight pick_and_roll = SetWeight::Normal;
  SetWeight post_up = SetWeight::Normal;
  SetWeight isolation = SetWeight::Normal;
  SetWeight spot_up = SetWeight::Normal;
  friend bool operator==(const SetMix&, const SetMix&) = default;
};

struct StrategyRules {
  Protect protect = Protect::Normal;
  Chase chase = Chase::Normal;
  FoulTrouble fouls = FoulTrouble::Normal;
  Rest rest = Rest::Normal;
  Garbage garbage = Garbage::Normal;
  friend bool operator==(const StrategyRules&, const StrategyRules&) = default;
};

// Declaration order is the JSON key order and the array form's value order.
struct Strategy {
  Tempo tempo = Tempo::Normal;
  Focus focus = Focus::Balanced;
  Defense defense = Defense::Man;
  Diet diet = Diet::Balanced;
  Movement movement = Movement::Normal;
  Glass glass = Glass::Normal;
  SetMix sets;
  Coverage coverage = Coverage::Hedge;
  Help help = Help::Normal;
  Closeouts closeouts = Closeouts::Normal;
  Hands hands = Hands::Normal;
  Contact contact = Contact::Normal;
  StrategyRules rules;
  friend bool operator==(const Strategy&, const Strategy&) = default;
};

// Reads one strategy at the reader's position (object or array form, every member optional;
// expectation texts "struct Strategy", "struct SetMix", "struct Rules").
bool read_strategy(json::Reader& r, Strategy& out);
// A whole text holding one strategy, then only white space.
Result<Strategy, std::string> parse_strategy_json(std::string_view text);
Result<Strategy, std::string> strategy_from_value(const json::Value& value);

// Appends the member "strategy" with the strategy's object to the object being written.
void write_strategy_json(json::Writer& w, const Strategy& s);
// The strategy's object alone, as a value.
void write_strategy_value(json::Writer& w, const Strategy& s);

// The strategy as a member of another record's form.
inline bool read_record(json::Reader& r, Strategy& out) { return read_strategy(r, out); }
inline void write_json(json::Writer& w, const Strategy& s) { write_strategy_value(w, s); }

}  // namespace quill
