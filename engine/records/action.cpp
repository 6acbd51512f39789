/*
 * Reads and writes coaching actions as JSON, with the variant index linking a kind's name, its
 * form and its C++ type. Reading captures the whole value, finds the kind in the copy, then lets
 * the form of that index fill the members through a ContentReader. An action may be an object with
 * a "kind" member or an array whose first value is the kind; writing gives only the object.
 */
#include "engine/records/action.hpp"

#include <fmt/format.h>

#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/records/content_reader.hpp"
#include "engine/records/json_fields.hpp"
#include "engine/records/record_form.hpp"

namespace quill {

namespace {

constexpr std::string_view kActionExpecting = "internally tagged enum Action";

using records::field;

// One form serves both reading and writing, so the member names cannot differ between the two.
constexpr records::Form kMatchupForm{"struct Matchup", field("defender", &Matchup::defender, true),
                                     field("man", &Matchup::man, true)};

}  // namespace

// A matchup as a member of the matchups' form.
bool read_record(json::Reader& r, Matchup& out) { return kMatchupForm.read(r, out); }
void write_json(json::Writer& w, const Matchup& m) { kMatchupForm.write(w, m); }

namespace {

// The variants' members, in tag order. The kind that picks one is read and written by hand
// (action_from_content, write_action): a variant's form holds its own members alone.
constexpr std::tuple kVariantForms{
    records::Form{"struct variant Action::Sub", field("on", &action::Sub::on, true),
                  field("off", &action::Sub::off, true)},
    records::Form{"struct variant Action::Switch", field("a", &action::Switch::a, true),
                  field("b", &action::Switch::b, true)},
    records::Form<action::Timeout>{"unit variant Action::Timeout"},
    records::Form{"struct variant Action::Strategy", field("strategy", &action::Strategy::strategy, true)},
    records::Form{"struct variant Action::AutoSubs", field("on", &action::AutoSubs::on, true)},
    records::Form{"struct variant Action::Feature", field("player", &action::Feature::player)},
    records::Form{"struct variant Action::Matchups", field("pairs", &action::Matchups::pairs, true)},
    records::Form{"struct variant Action::Double", field("player", &action::Double::player)},
    records::Form{"struct variant Action::Call", field("call", &action::Call::call, true)},
    records::Form<action::Staff>{"unit variant Action::Staff"}};
// This checks the count alone. The order must follow Action too, since the same index picks the
// form and the alternative, and kActionKindNames supplies that index.
static_assert(std::tuple_size_v<decltype(kVariantForms)> == std::variant_size_v<Action>);

template <std::size_t I>
bool read_variant_at(json::Reader& r, Action& out) {
  // The form fills a local, so a failed read leaves out unchanged.
  std::variant_alternative_t<I, Action> v;
  if (!std::get<I>(kVariantForms).read(r, v)) return false;
  out = std::move(v);
  return true;
}

template <std::size_t... I>
bool read_variant_of(json::Reader& r, std::size_t kind, Action& out, std::index_sequence<I...>) {
  // The fold stops at the matching index whether or not the read succeeds, so success is kept
  // apart in ok. Kind 3 passes over 0 to 2 and reads a Strategy; an index with no match returns
  // false with no message.
  bool ok = false;
  ((kind == I ? (ok = read_variant_at<I>(r, out), true) : false) || ...);
  return ok;
}

// The tag of variant V.
template <class V, std::size_t... I>
constexpr std::size_t variant_tag(std::index_sequence<I...>) {
  // Worked out at compile time, so write_action can use it as a template argument: action::Timeout
  // gives 2.
  std::size_t tag = 0;
  ((std::is_same_v<V, std::variant_alternative_t<I, Action>> ? (tag = I, true) : false) || ...);
  return tag;
}

// The members of one variant, from the buffered object (whose "kind" is skipped like any
// member the variant lacks; a unit variant skips everything besides it) or from the values
// that followed the kind in the array form.
bool read_variant(json::Reader& r, std::size_t kind, Action& out) {
  return read_variant_of(r, kind, out, std::make_index_sequence<std::variant_size_v<Action>>{});
}

// The kind is a plain string naming a variant; nothing else identifies one.
bool kind_of(const json::Value& tag, std::size_t& kind, std::string& error) {
  const std::string* name = tag.string();
  if (name == nullptr) {
    error = fmt::format("invalid type: {}, expected variant identifier", json::describe(tag));
    return false;
  }
  for (std::size_t i = 0; i < kActionKindNames.size(); ++i) {
    if (kActionKindNames[i] == *name) {
      kind = i;
      return true;
    }
  }
  error = records::unknown_variant_message(*name, kActionKindNames);
  return false;
}

bool action_from_content(const json::Value& content, Action& out, std::string& error) {
  std::size_t kind = 0;
  if (const json::Object* members = content.object()) {
    bool seen = false;
    // The kind may stand anywhere among the members, and the walk goes on past it to catch a
    // second one. An unknown name ends the walk at once, so it is reported ahead of a later
    // duplicate.
    for (const auto& [name, value] : *members) {
      if (name != "kind") continue;
      if (seen) {
        error = "duplicate field `kind`";
        return false;
      }
      seen = true;
      if (!kind_of(value, kind, error)) return false;
    }
    if (!seen) {
      error = "missing field `kind`";
      return false;
    }
    records::ContentReader cr(content);
    if (!read_variant(cr, kind, out)) {
      error = cr.error();
      return false;
    }
    return true;
  }
  const json::Array* values = content.array();
  // read_action lets only objects and arrays through, so from there what is refused here is the
  // empty array, hence the length 0.
  if (values == nullptr || values->empty()) {
    error = fmt::format("invalid length 0, expected {}", kActionExpecting);
    return false;
  }
  if (!kind_of(values->front(), kind, error)) return false;
  // The kind is dropped so that the form meets only its own members, and lengths in messages leave
  // it out: ["sub", 1, 2, 3] is refused as length 3 with 2 expected.
  const json::Value rest(json::Array(values->begin() + 1, values->end()));
  records::ContentReader cr(rest);
  if (!read_variant(cr, kind, out)) {
    error = cr.error();
    return false;
  }
  return true;
}

}  // namespace

bool read_matchup(json::Reader& r, Matchup& out) { return kMatchupForm.read(r, out); }

bool read_action(json::Reader& r, Action& out) {
  json::Next next{};
  if (!r.peek(next)) return false;
  if (next != json::Next::Object && next != json::Next::Array) return r.fail_invalid_type(kActionExpecting);
  json::Value content;
  if (!r.capture(content)) return false;
  std::string error;
  // The copy is read by a reader of its own, so its message has to be handed to r for the caller
  // to find it there.
  if (!action_from_content(content, out, error)) return r.fail(std::move(error));
  return true;
}

bool read_action_list(json::Reader& r, std::vector<Action>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
    // Each action is read in place. If one fails, out keeps those before it and a last entry that
    // is still the default, a Sub with zeros.
    out.emplace_back();
    return read_action(r, out.back());
  });
}

Result<std::vector<Action>, std::string> parse_action_list_json(std::string_view text) {
  return json::read_text<std::vector<Action>>(text, read_action_list);
}

Result<Action, std::string> action_from_value(const json::Value& value) {
  return json::read_value<Action>(value, read_action);
}

void write_action(json::Writer& w, const Action& a) {
  w.begin_object();
  w.member("kind", action_kind_name(a));
  std::visit(
      [&w](const auto& v) {
        // The visitor is instantiated for each alternative, so the tag is a constant and std::get
        // can pick the form. The object is already open, hence write_members and not write.
        constexpr std::size_t kTag = variant_tag<std::decay_t<decltype(v)>>(std::make_index_sequence<std::variant_size_v<Action>>{});
        std::get<kTag>(kVariantForms).write_members(w, v);
      },
      a);
  w.end_object();
}

void write_action_list(json::Writer& w, std::span<const Action> actions) {
  w.begin_array();
  for (const auto& a : actions) write_action(w, a);
  w.end_array();
}

std::string write_action_json(const Action& a) {
  json::Writer w;
  write_action(w, a);
  return w.take();
}

std::string write_action_list_json(std::span<const Action> actions) {
  json::Writer w;
  write_action_list(w, actions);
  return w.take();
}

}  // namespace quill
