#include "engine/records/play.hpp"

#include "engine/records/record_form.hpp"

namespace quill {

namespace {

using records::field;

// In an object the optional members may be absent anywhere.
constexpr records::Form kPlayForm{"struct Play",
                                  field("period", &Play::period, true),
                                  field("clock", &Play::clock, true),
                                  field("team", &Play::team, true),
                                  field("kind", &Play::kind, true),
                                  field("player", &Play::player),
                                  field("other", &Play::other),
                                  field("made", &Play::made, true),
                                  field("zone", &Play::zone),
                                  field("set", &Play::set),
                                  field("foul", &Play::foul),
                                  field("offensive", &Play::offensive, true),
                                  field("score", &Play::score, true),
                                  field("spot", &Play::spot),
                                  field("defender", &Play::defender),
                                  field("setup", &Play::setup),
                                  field("turnover", &Play::turnover)};

// In the array form every value up to "score" is needed, the optional ones among them too
// (as null), so a short array is refused with the number of values it holds; only the four
// after "score" may be left off.
constexpr auto kPlayArrayFields = kPlayForm.required_through("score");

}  // namespace

bool read_play(json::Reader& r, Play& out) {
  json::Next next{};
  if (!r.peek(next)) return false;
  if (next == json::Next::Array) return kPlayForm.read(r, out, kPlayArrayFields);
  return kPlayForm.read(r, out);
}

bool read_play_list(json::Reader& r, std::vector<Play>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
    out.emplace_back();
    return read_play(r, out.back());
  });
}

void write_play(json::Writer& w, const Play& p) { kPlayForm.write(w, p); }

void write_play_list(json::Writer& w, std::span<const Play> plays) {
  w.begin_array();
  for (const auto& p : plays) write_play(w, p);
  w.end_array();
}

Result<std::vector<Play>, std::string> parse_play_json(std::string_view text) {
  return json::read_text<std::vector<Play>>(text, read_play_list);
}

std::string write_play_list_json(std::span<const Play> plays) {
  json::Writer w;
  w.reserve(plays.size() * 240 + 2);  // a play is about 210 bytes: one allocation
  write_play_list(w, plays);
  return w.take();
}

}  // namespace quill
