#include "engine/records/action.hpp"

#include <fmt/format.h>

#include <type_traits>

#include "engine/records/content_reader.hpp"
#include "engine/records/json_fields.hpp"

namespace quill {

namespace {

constexpr std::string_view kActionExpecting = "internally tagged enum Action";
constexpr json::Field kMatchupFields[] = {{"defender", true}, {"man", true}};
constexpr json::Field kSubFields[] = {{"on", true}, {"off", true}};
constexpr json::Field kSwitchFields[] = {{"a", true}, {"b", true}};
constexpr json::Field kStrategyFields[] = {{"strategy", true}};
constexpr json::Field kAutoSubsFields[] = {{"on", true}};
constexpr json::Field kPlayerFields[] = {{"player", false}};
constexpr json::Field kPairsFields[] = {{"pairs", true}};
constexpr json::Field kCallFields[] = {{"call", true}};

bool read_optional_id(json::Reader& r, std::optional<std::int64_t>& out) {
  return records::read_optional(r, out, [](json::Reader& rr, std::int64_t& v) { return records::read_i64(rr, v); });
}

// The members of one variant, from the buffered object (whose "kind" is skipped like any
// member the variant lacks) or from the values that followed the kind in the array form.
bool read_variant(json::Reader& r, std::size_t kind, Action& out) {
  switch (kind) {
    case 0: {
      action::Sub v;
      if (!json::read_struct(r, "struct variant Action::Sub", kSubFields,
                             [&](std::size_t i) { return records::read_i64(r, i == 0 ? v.on : v.off); }))
        return false;
      out = v;
      return true;
    }
    case 1: {
      action::Switch v;
      if (!json::read_struct(r, "struct variant Action::Switch", kSwitchFields,
                             [&](std::size_t i) { return records::read_i64(r, i == 0 ? v.a : v.b); }))
        return false;
      out = v;
      return true;
    }
    case 2:
    case 9: {
      // No members: everything besides the kind is skipped.
      if (!json::read_struct(r, kind == 2 ? "unit variant Action::Timeout" : "unit variant Action::Staff", {},
                             [](std::size_t) { return true; }))
        return false;
      if (kind == 2) out = action::Timeout{};
      else out = action::Staff{};
      return true;
    }
    case 3: {
      action::Strategy v;
      if (!json::read_struct(r, "struct variant Action::Strategy", kStrategyFields,
                             [&](std::size_t) { return read_strategy(r, v.strategy); }))
        return false;
      out = v;
      return true;
    }
    case 4: {
      action::AutoSubs v;
      if (!json::read_struct(r, "struct variant Action::AutoSubs", kAutoSubsFields,
                             [&](std::size_t) { return r.read_bool(v.on); }))
        return false;
      out = v;
      return true;
    }
    case 5: {
      action::Feature v;
      if (!json::read_struct(r, "struct variant Action::Feature", kPlayerFields,
                             [&](std::size_t) { return read_optional_id(r, v.player); }))
        return false;
      out = v;
      return true;
    }
    case 6: {
      action::Matchups v;
      if (!json::read_struct(r, "struct variant Action::Matchups", kPairsFields, [&](std::size_t) {
            return json::read_sequence(r, [&] {
              v.pairs.emplace_back();
              return read_matchup(r, v.pairs.back());
            });
          }))
        return false;
      out = std::move(v);
      return true;
    }
    case 7: {
      action::Double v;
      if (!json::read_struct(r, "struct variant Action::Double", kPlayerFields,
                             [&](std::size_t) { return read_optional_id(r, v.player); }))
        return false;
      out = v;
      return true;
    }
    default: {
      action::Call v;
      if (!json::read_struct(r, "struct variant Action::Call", kCallFields,
                             [&](std::size_t) { return records::read_enum_value(r, v.call); }))
        return false;
      out = v;
      return true;
    }
  }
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
  if (values == nullptr || values->empty()) {
    error = fmt::format("invalid length 0, expected {}", kActionExpecting);
    return false;
  }
  if (!kind_of(values->front(), kind, error)) return false;
  const json::Value rest(json::Array(values->begin() + 1, values->end()));
  records::ContentReader cr(rest);
  if (!read_variant(cr, kind, out)) {
    error = cr.error();
    return false;
  }
  return true;
}

}  // namespace

bool read_matchup(json::Reader& r, Matchup& out) {
  return json::read_struct(r, "struct Matchup", kMatchupFields,
                           [&](std::size_t i) { return records::read_i64(r, i == 0 ? out.defender : out.man); });
}

bool read_action(json::Reader& r, Action& out) {
  json::Next next{};
  if (!r.peek(next)) return false;
  if (next != json::Next::Object && next != json::Next::Array) return r.fail_invalid_type(kActionExpecting);
  json::Value content;
  if (!r.capture(content)) return false;
  std::string error;
  if (!action_from_content(content, out, error)) return r.fail(std::move(error));
  return true;
}

bool read_action_list(json::Reader& r, std::vector<Action>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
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
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, action::Sub>) {
          w.member("on", static_cast<long long>(v.on));
          w.member("off", static_cast<long long>(v.off));
        } else if constexpr (std::is_same_v<V, action::Switch>) {
          w.member("a", static_cast<long long>(v.a));
          w.member("b", static_cast<long long>(v.b));
        } else if constexpr (std::is_same_v<V, action::Strategy>) {
          write_strategy_json(w, v.strategy);
        } else if constexpr (std::is_same_v<V, action::AutoSubs>) {
          w.member("on", v.on);
        } else if constexpr (std::is_same_v<V, action::Feature> || std::is_same_v<V, action::Double>) {
          records::write_optional_id(w, "player", v.player);
        } else if constexpr (std::is_same_v<V, action::Matchups>) {
          w.key("pairs");
          w.begin_array();
          for (const auto& m : v.pairs) {
            w.begin_object();
            w.member("defender", static_cast<long long>(m.defender));
            w.member("man", static_cast<long long>(m.man));
            w.end_object();
          }
          w.end_array();
        } else if constexpr (std::is_same_v<V, action::Call>) {
          w.member("call", enum_name(v.call));
        }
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
