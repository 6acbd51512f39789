/*
 * Turns one team, or a game's away and home pair, into JSON and back. Both directions go down the
 * same nesting: the pair calls the side's functions, the side's form reaches each player through
 * read_record and write_json, and the player's form handles the single values.
 */
#include "engine/records/side.hpp"

#include "engine/records/record_form.hpp"

namespace quill {

namespace {

using records::field;

// Role and freedom may be absent and then keep their defaults; a player lacking one of the other
// members is refused. ratings is a fixed array, so a change of kRatingCount also changes the
// length that stored players must have.
constexpr records::Form kPlayerForm{"struct Player",
                                    field("id", &Player::id, true),
                                    field("listed", &Player::listed, true),
                                    field("height", &Player::height, true),
                                    field("ratings", &Player::ratings, true),
                                    field("condition", &Player::condition, true),
                                    field("role", &Player::role),
                                    field("freedom", &Player::freedom)};

}  // namespace

bool read_player(json::Reader& r, Player& out) { return kPlayerForm.read(r, out); }
void write_player(json::Writer& w, const Player& p) { kPlayerForm.write(w, p); }

// A player as a member of the side's form.
bool read_record(json::Reader& r, Player& out) { return read_player(r, out); }
void write_json(json::Writer& w, const Player& p) { write_player(w, p); }

namespace {
constexpr records::Form kSideForm{"struct Side", field("players", &Side::players, true),
                                  field("minutes", &Side::minutes, true), field("strategy", &Side::strategy, true)};
}  // namespace

bool read_side(json::Reader& r, Side& out) { return kSideForm.read(r, out); }
void write_side(json::Writer& w, const Side& s) { kSideForm.write(w, s); }

// Position alone tells the sides apart: element 0 fills first (away), element 1 second (home), the
// order write_side_pair writes.
bool read_side_pair(json::Reader& r, SidePair& out) {
  return json::read_fixed_array(r, 2, [&](std::size_t k) { return read_side(r, k == 0 ? out.first : out.second); });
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

// With ten players on each side the buffer is reserved at 20 * 256 + 1024 = 6144 bytes.
std::string write_side_pair_json(const Side& away, const Side& home) {
  json::Writer w;
  // A player is about 230 bytes, a strategy about 400: one allocation.
  w.reserve((away.players.size() + home.players.size()) * 256 + 1024);
  write_side_pair(w, away, home);
  return w.take();
}

}  // namespace quill
