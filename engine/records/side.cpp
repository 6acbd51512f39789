#include "engine/records/side.hpp"

#include "engine/records/json_fields.hpp"

namespace quill {

namespace {
constexpr json::Field kPlayerFields[] = {{"id", true},        {"listed", true}, {"height", true}, {"ratings", true},
                                         {"condition", true}, {"role", false},  {"freedom", false}};
constexpr json::Field kSideFields[] = {{"players", true}, {"minutes", true}, {"strategy", true}};
}  // namespace

bool read_player(json::Reader& r, Player& out) {
  return json::read_struct(r, "struct Player", kPlayerFields, [&](std::size_t i) {
    switch (i) {
      case 0: return records::read_i64(r, out.id);
      case 1: return records::read_enum_value(r, out.listed);
      case 2: return records::read_i32(r, out.height);
      case 3:
        return json::read_fixed_array(r, kRatingCount,
                                      [&](std::size_t k) { return records::read_f64(r, out.ratings[k]); });
      case 4: return records::read_u8(r, out.condition);
      case 5: return records::read_enum_value(r, out.role);
      default: return records::read_enum_value(r, out.freedom);
    }
  });
}

bool read_side(json::Reader& r, Side& out) {
  return json::read_struct(r, "struct Side", kSideFields, [&](std::size_t i) {
    switch (i) {
      case 0:
        out.players.clear();
        return json::read_sequence(r, [&] {
          out.players.emplace_back();
          return read_player(r, out.players.back());
        });
      case 1:
        out.minutes.clear();
        return json::read_sequence(r, [&] {
          out.minutes.push_back(0);
          return records::read_u8(r, out.minutes.back());
        });
      default: return read_strategy(r, out.strategy);
    }
  });
}

bool read_side_pair(json::Reader& r, SidePair& out) {
  return json::read_fixed_array(r, 2, [&](std::size_t k) { return read_side(r, k == 0 ? out.first : out.second); });
}

void write_player(json::Writer& w, const Player& p) {
  w.begin_object();
  w.member("id", static_cast<long long>(p.id));
  w.member("listed", enum_name(p.listed));
  w.member("height", p.height);
  w.key("ratings");
  w.begin_array();
  for (double v : p.ratings) w.real(v);
  w.end_array();
  w.member("condition", static_cast<unsigned>(p.condition));
  write_role_entry(w, p.role);
  write_freedom_entry(w, p.freedom);
  w.end_object();
}

void write_side(json::Writer& w, const Side& s) {
  w.begin_object();
  w.key("players");
  w.begin_array();
  for (const auto& p : s.players) write_player(w, p);
  w.end_array();
  w.key("minutes");
  w.begin_array();
  for (auto m : s.minutes) w.uinteger(m);
  w.end_array();
  write_strategy_json(w, s.strategy);
  w.end_object();
}

void write_side_pair(json::Writer& w, const Side& away, const Side& home) {
  w.begin_array();
  write_side(w, away);
  write_side(w, home);
  w.end_array();
}

Result<SidePair, std::string> parse_side_pair_json(std::string_view text) {
  return json::read_text<SidePair>(text, read_side_pair);
}

std::string write_side_pair_json(const Side& away, const Side& home) {
  json::Writer w;
  // A player is about 230 bytes, a strategy about 400: one allocation.
  w.reserve((away.players.size() + home.players.size()) * 256 + 1024);
  write_side_pair(w, away, home);
  return w.take();
}

}  // namespace quill
