// Throughput of the JSON module on a document shaped like a game's plays (about 100 KB):
// writing records, parsing to a value, and reading records straight from the text, side by
// side with a general-purpose JSON library on the same text.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"
#include "common/json/out.hpp"

#if QUILL_HAVE_NLOHMANN
#include <nlohmann/json.hpp>
#endif

namespace {

using namespace quill::json;

// Plays hold positions in these tables rather than text, so the order of the names matters:
// make_plays tests kind against the bare numbers 1 (shot), 4 (turnover) and 5 (foul). Moving an
// entry of kKinds would attach zones, fouls or turnovers to another kind of play.
constexpr std::string_view kKinds[] = {"jump_ball", "shot", "free_throw", "rebound", "turnover",
                                       "foul",      "sub",  "timeout",    "media",   "period_end"};
constexpr std::string_view kZones[] = {"rim", "mid", "three"};
constexpr std::string_view kSets[] = {"pick_and_roll", "post_up", "isolation", "spot_up", "transition"};
constexpr std::string_view kFouls[] = {"shooting", "personal", "offensive", "technical"};
constexpr std::string_view kTurnovers[] = {"bad_pass", "lost_ball", "travel", "offensive_foul", "shot_clock"};

// One record of the document. kind, zone, set, foul and turnover are indexes into the name tables
// above, and write_plays uses them unchecked, so each must be below the size of its own table. An
// empty optional becomes a JSON null, not a missing key, which gives each written record the same
// sixteen members.
struct Play {
  std::uint8_t period = 0;
  float clock = 0;
  std::uint8_t team = 0;
  std::size_t kind = 0;
  std::optional<std::int64_t> player, other;
  bool made = false;
  std::optional<std::size_t> zone, set, foul;
  bool offensive = false;
  std::array<std::uint16_t, 2> score{};
  std::optional<std::array<float, 2>> spot;
  std::optional<std::int64_t> defender, setup;
  std::optional<std::size_t> turnover;
};

// Fills n plays from a xorshift generator with a constant starting state, so each run measures the
// same document. The draws share one stream: adding, removing or reordering a call of next changes
// the plays after it and so the text that is timed.
std::vector<Play> make_plays(std::size_t n) {
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  // Returns a number from 0 to m - 1, so m must not be zero. The state has to start nonzero as
  // well, since xorshift maps zero to zero and would then return nothing else.
  auto next = [&](std::uint64_t m) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x % m;
  };
  std::vector<Play> plays(n);
  float clock = 1200.0f;
  for (std::size_t i = 0; i < n; ++i) {
    Play& p = plays[i];
    // The first half of the plays falls in period 1 and the rest in period 2: with n = 520, i =
    // 259 gives 1 + 518 / 520 = 1 and i = 260 gives 1 + 520 / 520 = 2.
    p.period = static_cast<std::uint8_t>(1 + i * 2 / n);
    // Each play takes 0 to 14.9 seconds off the clock. It restarts at 1200 when it would go below
    // zero, independently of the period change above.
    clock -= static_cast<float>(next(150)) / 10.0f;
    if (clock < 0) clock = 1200.0f;
    p.clock = clock;
    p.team = static_cast<std::uint8_t>(next(2));
    p.kind = next(std::size(kKinds));
    p.player = 1000 + static_cast<std::int64_t>(next(400));
    if (next(2)) p.other = 1000 + static_cast<std::int64_t>(next(400));
    p.made = next(2) != 0;
    // The shot details are drawn for kind 1 alone, so the other plays carry nulls there and the
    // readers meet both the null and the filled form of these members.
    if (p.kind == 1) {
      p.zone = next(std::size(kZones));
      p.set = next(std::size(kSets));
      p.spot = std::array<float, 2>{static_cast<float>(next(940)) / 10.0f, static_cast<float>(next(500)) / 10.0f};
      if (next(3) == 0) p.defender = 1000 + static_cast<std::int64_t>(next(400));
      if (next(2)) p.setup = 1000 + static_cast<std::int64_t>(next(400));
    }
    if (p.kind == 5) p.foul = next(std::size(kFouls));
    if (p.kind == 4) p.turnover = next(std::size(kTurnovers));
    p.offensive = next(4) == 0;
    // Scores grow with the play's index and are not tied to made shots; the last of 520 plays has
    // 519 / 6 = 86 and 519 / 7 = 74, well inside 16 bits.
    p.score = {static_cast<std::uint16_t>(i / 6), static_cast<std::uint16_t>(i / 7)};
  }
  return plays;
}

void write_opt_id(Writer& w, std::string_view k, const std::optional<std::int64_t>& v) {
  w.key(k);
  if (v) w.integer(*v);
  else w.null();
}

// names must be the table that v was drawn from: it arrives as a plain pointer without its length,
// so a wrong table or index would read out of bounds.
void write_opt_name(Writer& w, std::string_view k, const std::optional<std::size_t>& v, const std::string_view* names) {
  w.key(k);
  if (v) w.string(names[*v]);
  else w.null();
}

// Writes the plays as one array of objects. The keys here and the names in read_play's kFields
// have to agree, since the text made here is what the read benchmarks take in.
void write_plays(Writer& w, const std::vector<Play>& plays) {
  w.begin_array();
  for (const Play& p : plays) {
    w.begin_object();
    w.member("period", static_cast<unsigned>(p.period));
    w.member("clock", p.clock);
    w.member("team", static_cast<unsigned>(p.team));
    w.member("kind", kKinds[p.kind]);
    write_opt_id(w, "player", p.player);
    write_opt_id(w, "other", p.other);
    w.member("made", p.made);
    write_opt_name(w, "zone", p.zone, kZones);
    write_opt_name(w, "set", p.set, kSets);
    write_opt_name(w, "foul", p.foul, kFouls);
    w.member("offensive", p.offensive);
    w.key("score");
    w.begin_array();
    w.uinteger(p.score[0]);
    w.uinteger(p.score[1]);
    w.end_array();
    w.key("spot");
    if (p.spot) {
      w.begin_array();
      w.real32((*p.spot)[0]);
      w.real32((*p.spot)[1]);
      w.end_array();
    } else {
      w.null();
    }
    write_opt_id(w, "defender", p.defender);
    write_opt_id(w, "setup", p.setup);
    write_opt_name(w, "turnover", p.turnover, kTurnovers);
    w.end_object();
  }
  w.end_array();
}

// hi is the largest value of the field being filled, 255 or 65535 below, so that the caller's
// narrowing cast after a successful read loses nothing.
bool read_u(Reader& r, std::uint64_t hi, std::string_view type, std::uint64_t& out) { return r.read_uint(out, hi, type); }

// Two results are kept apart: the return value tells whether reading went well, and none tells
// whether the value was null. A null is a success that empties out, while a failure leaves out as
// it was.
bool read_opt_id(Reader& r, std::optional<std::int64_t>& out) {
  bool none = false;
  if (!r.take_null(none)) return false;
  if (none) {
    out.reset();
    return true;
  }
  std::int64_t v = 0;
  if (!r.read_int(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), "i64"))
    return false;
  out = v;
  return true;
}

// Taking the table by reference to an array keeps its length N in the type, so read_enum gets the
// whole table. The index it finds is stored, which is the reverse of write_opt_name.
template <std::size_t N>
bool read_opt_name(Reader& r, std::optional<std::size_t>& out, const std::string_view (&names)[N]) {
  bool none = false;
  if (!r.take_null(none)) return false;
  if (none) {
    out.reset();
    return true;
  }
  std::size_t i = 0;
  if (!r.read_enum(names, i)) return false;
  out = i;
  return true;
}

// read_struct calls the lambda with a field's index in kFields, and the switch relies on that
// position: 0 is period, 11 is score and 15, turnover, falls to default. A field inserted in the
// middle of the table shifts each case after it. The flag is false for exactly the fields that
// Play keeps as optionals.
bool read_play(Reader& r, Play& p) {
  static constexpr Field kFields[] = {
      {"period", true}, {"clock", true}, {"team", true},      {"kind", true},   {"player", false},  {"other", false},
      {"made", true},   {"zone", false}, {"set", false},      {"foul", false},  {"offensive", true}, {"score", true},
      {"spot", false},  {"defender", false}, {"setup", false}, {"turnover", false}};
  return read_struct(r, "struct Play", kFields, [&](std::size_t i) {
    std::uint64_t u = 0;
    double d = 0;
    switch (i) {
      case 0: if (!read_u(r, 255, "u8", u)) return false; p.period = static_cast<std::uint8_t>(u); return true;
      case 1: if (!r.read_real(d, "f32")) return false; p.clock = static_cast<float>(d); return true;
      case 2: if (!read_u(r, 255, "u8", u)) return false; p.team = static_cast<std::uint8_t>(u); return true;
      case 3: return r.read_enum(kKinds, p.kind);
      case 4: return read_opt_id(r, p.player);
      case 5: return read_opt_id(r, p.other);
      case 6: return r.read_bool(p.made);
      case 7: return read_opt_name(r, p.zone, kZones);
      case 8: return read_opt_name(r, p.set, kSets);
      case 9: return read_opt_name(r, p.foul, kFouls);
      case 10: return r.read_bool(p.offensive);
      case 11: return read_fixed_array(r, 2, [&](std::size_t k) {
        if (!read_u(r, 65535, "u16", u)) return false;
        p.score[k] = static_cast<std::uint16_t>(u);
        return true;
      });
      case 12: {
        bool none = false;
        if (!r.take_null(none)) return false;
        if (none) {
          p.spot.reset();
          return true;
        }
        // The pair is collected in a local array and assigned once both numbers are read, so a
        // failure on the second one leaves p.spot without half a position.
        std::array<float, 2> s{};
        if (!read_fixed_array(r, 2, [&](std::size_t k) {
              if (!r.read_real(d, "f32")) return false;
              s[k] = static_cast<float>(d);
              return true;
            }))
          return false;
        p.spot = s;
        return true;
      }
      case 13: return read_opt_id(r, p.defender);
      case 14: return read_opt_id(r, p.setup);
      default: return read_opt_name(r, p.turnover, kTurnovers);
    }
  });
}

// Each play is appended first and filled in place, which avoids a copy. When a read fails, the
// last element may be partly filled, so out should be used only after true is returned. Clearing
// keeps the vector's capacity for the next iteration.
bool read_plays(Reader& r, std::vector<Play>& out) {
  out.clear();
  return read_sequence(r, [&] {
    out.emplace_back();
    return read_play(r, out.back());
  });
}

const std::vector<Play>& plays() {
  static const std::vector<Play> p = make_plays(520);
  return p;
}

// The text is built once from plays() by the same write_plays that BM_Write times, so its size is
// also the number of bytes which one iteration of BM_Write produces.
const std::string& document() {
  static const std::string text = [] {
    Writer w;
    write_plays(w, plays());
    return w.take();
  }();
  return text;
}

// The writer lives outside the loop and is cleared for each pass, in contrast to BM_WriteValue,
// which makes a new string every time.
void BM_Write(benchmark::State& state) {
  Writer w;
  for (auto _ : state) {
    w.clear();
    write_plays(w, plays());
    benchmark::DoNotOptimize(w.str().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_Write);

// Rows written through a record's form (json::out), shaped like a leader board's: ids and
// counts, names, and a real that is a whole number on half the rows.
struct BoardRow {
  std::uint64_t rank = 0;
  std::uint32_t g = 0;
  std::int64_t player_id = 0;
  std::string_view name;
  std::string_view school;
  double value = 0.0;
};
// The form pairs each key with a pointer to a BoardRow member. It is a constant, so no iteration
// spends time building it.
void write_json(Writer& w, const BoardRow& r) {
  static constexpr Outs kBoardRowOut{out("rank", &BoardRow::rank),     out("g", &BoardRow::g),
                                     out("player_id", &BoardRow::player_id), out("name", &BoardRow::name),
                                     out("school", &BoardRow::school), out("value", &BoardRow::value)};
  kBoardRowOut.write(w, r);
}

const std::vector<BoardRow>& board_rows() {
  static const std::vector<BoardRow> rows = [] {
    std::vector<BoardRow> out(2000);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Even rows get whole values and row 1 gets 900 / 8 = 112.5. The even branch subtracts in
      // unsigned arithmetic: row 1998 gives 900 - 499 = 401, but a table grown past 3600 rows
      // would wrap around. The names are views into the constant tables, so they outlive the rows.
      out[i] = BoardRow{i + 1, static_cast<std::uint32_t>(20 + i % 15), 10000 + static_cast<std::int64_t>(i * 7),
                        kKinds[i % std::size(kKinds)], kSets[i % std::size(kSets)],
                        i % 2 == 0 ? static_cast<double>(900 - i / 4) : 900.0 / static_cast<double>(i + 7)};
    }
    return out;
  }();
  return rows;
}

// Apart from the loop, so that a profile counts its calls.
[[gnu::noinline]] void write_board_rows(Writer& w, const std::vector<BoardRow>& rows) { write_any(w, rows); }

void BM_WriteForms(benchmark::State& state) {
  Writer w;
  for (auto _ : state) {
    w.clear();
    write_board_rows(w, board_rows());
    benchmark::DoNotOptimize(w.str().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.str().size()));
}
BENCHMARK(BM_WriteForms);

// document() is called ahead of the loop so that building the text is not timed. The parsed value
// is destroyed within each iteration, so freeing it counts too.
void BM_ParseValue(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto v = parse(text);
    if (!v) state.SkipWithError(v.error().c_str());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseValue);

// Parsing happens once, before timing. The rate is counted in bytes of document(), the same
// measure that the other benchmarks of the plays use.
void BM_WriteValue(benchmark::State& state) {
  const Value v = *parse(document());
  for (auto _ : state) {
    std::string s = to_string(v);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_WriteValue);

void BM_ReadRecordsFromText(benchmark::State& state) {
  const std::string& text = document();
  std::vector<Play> out;
  for (auto _ : state) {
    // A reader is used up by one pass over the text, so each iteration needs its own. finish is
    // reached only if the plays were read.
    TextReader r(text);
    if (!read_plays(r, out) || !r.finish()) state.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadRecordsFromText);

// Times only the step from a parsed value to records. Added to BM_ParseValue it gives the cost of
// the two-step route, to set against BM_ReadRecordsFromText.
void BM_ReadRecordsFromValue(benchmark::State& state) {
  const Value v = *parse(document());
  std::vector<Play> out;
  for (auto _ : state) {
    ValueReader r(v);
    if (!read_plays(r, out)) state.SkipWithError(r.error().c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_ReadRecordsFromValue);

#if QUILL_HAVE_NLOHMANN
// Parses the very text that BM_ParseValue does, with the result likewise freed inside the loop, so
// the two rates compare directly.
void BM_PeerParse(benchmark::State& state) {
  const std::string& text = document();
  for (auto _ : state) {
    auto j = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PeerParse);

void BM_PeerDump(benchmark::State& state) {
  const auto j = nlohmann::json::parse(document());
  for (auto _ : state) {
    std::string s = j.dump();
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * document().size()));
}
BENCHMARK(BM_PeerDump);
#endif

}  // namespace

// glibc gives the freed top of the heap back to the system after each document (a parsed
// document here spans several hundred KB) and the next iteration faults it in again; on a
// virtual machine those faults outweigh the parsing. Keeping the heap measures the code, for
// both libraries alike. QUILL_BENCH_TRIM=1 keeps the default behaviour.
int main(int argc, char** argv) {
  const char* trim = std::getenv("QUILL_BENCH_TRIM");
  // Must run before any benchmark allocates. Only the exact value "1" skips it; the null test
  // comes first because a string_view cannot be made from a null pointer.
  if (trim == nullptr || std::string_view(trim) != "1") mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
