/*
 * Turns stored development rows into a JSON report in two passes. The first parses each row's
 * position and grade and works out the growth breakdown; the second fetches a player's ratings
 * from the save and writes his line at once, so the whole roster's ratings are not held together.
 * The program's growth inputs are read last and close the object. The line types are thin views
 * over the parsed rows, and several derived figures are computed as the JSON is written.
 */
#include "app/operations/development_report.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "app/shared/id_args.hpp"
#include "app/tables/development.hpp"
#include "common/json/out.hpp"
#include "engine/league/growth_breakdown.hpp"
#include "engine/ratings.hpp"

namespace quill {

namespace {

constexpr json::Outs kGrowthPointsOut{
    json::out("grade", &GrowthPoints::grade),     json::out("staff", &GrowthPoints::staff),
    json::out("budget", &GrowthPoints::budget),   json::out("facility", &GrowthPoints::facility),
    json::out("play", &GrowthPoints::play),       json::out("roll", &GrowthPoints::roll),
    json::out("ceiling", &GrowthPoints::ceiling)};

constexpr json::Outs kBreakdownOut{
    json::out("points", &GrowthBreakdown::points),
    json::out("gain", &GrowthBreakdown::gain),
    json::out("staff", &GrowthBreakdown::staff),
    json::out("budget", &GrowthBreakdown::budget),
    json::out("facility", &GrowthBreakdown::facility),
    json::out("play", &GrowthBreakdown::play),
    json::out("roll", &GrowthBreakdown::roll),
    json::out("practice", &GrowthBreakdown::practice),
    json::out("performance", &GrowthBreakdown::performance),
    json::out("share", &GrowthBreakdown::share)};

}  // namespace

// A player's factors, beside the engine's records, where the member lists find them.
static void write_json(json::Writer& w, const GrowthPoints& p) { kGrowthPointsOut.write(w, p); }
static void write_json(json::Writer& w, const GrowthBreakdown& b) { kBreakdownOut.write(w, b); }

}  // namespace quill

namespace quill::app {

namespace {

// A report row without its ratings, which are read from the save afterwards.
struct ReportRow {
  // Owns the row's text, which the line writer hands out by reference, so the row must stay in
  // place until its line is written.
  DevelopmentRow source;
  Position position = Position::SF;
  // Empty when the stored grade doesn't parse; the line then shows an expected growth of 0.0 and
  // has no factors.
  std::optional<Grade> potential;
  std::optional<GrowthBreakdown> factors;
};

// Parses from d before moving it into the result, since its strings can't be relied on after the
// move. The breakdown needs both stored inputs and a readable grade; without either it stays empty
// and the row is still reported.
ReportRow read_development_row(DevelopmentRow d) {
  ReportRow r;
  if (auto p = parse_position(d.position)) r.position = *p;  // an unknown listing shows as SF
  if (auto g = parse_grade(d.potential)) r.potential = *g;
  if (d.factors && r.potential) r.factors = growth_breakdown(*r.potential, r.position, *d.factors);
  r.source = std::move(d);
  return r;
}

// A facility's level and the growth multiplier it gives.
struct FacilityFactor {
  std::uint8_t level = 0;
};
void write_json(json::Writer& w, const FacilityFactor& f) {
  static constexpr json::Outs kFacilityFactorOut{
      json::out("level", &FacilityFactor::level),
      json::out("multiplier", [](const FacilityFactor& x) { return facility_level_multiplier(x.level); })};
  kFacilityFactorOut.write(w, f);
}

// staff_rating and budget are the inputs as loaded, while staff and money are the two parts that
// development_parts makes of that pair.
constexpr json::Outs kProgramGrowthOut{
    json::out("staff_rating", &ProgramGrowthInputs::staff),
    json::out("budget", &ProgramGrowthInputs::budget),
    json::out("staff", [](const ProgramGrowthInputs& g) { return development_parts(g.staff, g.budget).staff; }),
    json::out("money", [](const ProgramGrowthInputs& g) { return development_parts(g.staff, g.budget).money; }),
    json::out("practice", [](const ProgramGrowthInputs& g) { return FacilityFactor{g.practice}; }),
    json::out("performance", [](const ProgramGrowthInputs& g) { return FacilityFactor{g.performance}; })};

// One rating of a player's line: its value before and after the development.
struct RatingChange {
  std::string_view name;
  std::int32_t before = 0;
  std::int32_t after = 0;
};
void write_json(json::Writer& w, const RatingChange& r) {
  static constexpr json::Outs kRatingChangeOut{json::out("name", &RatingChange::name),
                                               json::out("before", &RatingChange::before),
                                               json::out("after", &RatingChange::after)};
  kRatingChangeOut.write(w, r);
}

// A player's line: his row, the game year his class is counted from, and his ratings before
// and after, listed only when both read.
struct PlayerLine {
  // Held by reference, so a PlayerLine serves for a single write while the report row and both
  // rating sets are alive.
  const ReportRow& row;
  std::int64_t year = 0;
  const std::optional<StoredRatings>& before;
  const std::optional<StoredRatings>& after;
};

// The grade goes out as its stored text even when it didn't parse, unlike the position, which goes
// out as parsed.
constexpr json::Outs kPlayerLineOut{
    json::out("player_id", [](const PlayerLine& p) { return p.row.source.player_id; }),
    json::out("name",
              [](const PlayerLine& p) { return fmt::format("{} {}", p.row.source.first_name, p.row.source.last_name); }),
    json::out("position", [](const PlayerLine& p) { return p.row.position; }),
    json::out("class", [](const PlayerLine& p) { return report_class_label(p.row.source.hs_class, p.year); }),
    json::out("potential", [](const PlayerLine& p) -> const std::string& { return p.row.source.potential; }),
    json::out("ovr_before", [](const PlayerLine& p) { return p.row.source.ovr_before; }),
    json::out("ovr_after", [](const PlayerLine& p) { return p.row.source.ovr_after; }),
    json::out("expected", [](const PlayerLine& p) { return p.row.potential ? grade_points(*p.row.potential) : 0.0; }),
    json::out("ratings",
              [](const PlayerLine& p) {
                // One index picks the same rating from the names and both sets, so the three must
                // share an order. With either set missing the list is empty, not filled with
                // zeros.
                std::vector<RatingChange> ratings;
                if (p.before && p.after) {
                  for (std::size_t i = 0; i < kRatingCount; ++i)
                    ratings.push_back(RatingChange{kRatingNames[i], (*p.before)[i], (*p.after)[i]});
                }
                return ratings;
              }),
    json::out("factors", [](const PlayerLine& p) -> const std::optional<GrowthBreakdown>& { return p.row.factors; })};

void write_program_growth(json::Writer& w, const std::optional<ProgramGrowthInputs>& g) {
  w.key("program");
  if (g) kProgramGrowthOut.write(w, *g);
  else w.null();
}

}  // namespace

std::string_view report_class_label(std::int64_t hs_class, std::int64_t year) {
  std::int64_t d = 0;
  // The builtin reports overflow, where a plain signed subtraction would be undefined; such a
  // stored class gets the unknown label.
  if (__builtin_sub_overflow(year, hs_class, &d)) return "--";
  switch (d) {
    case 0: return "FR";
    case 1: return "SO";
    case 2: return "JR";
    case 3:
    // A difference of 4 still reads as senior: 2030 less 2026 gives SR, while 5 or a negative
    // difference falls to the default.
    case 4: return "SR";
    default: return "--";
  }
}

// A failed load returns its error at once, and the half-written JSON goes with the local writer.
Result<Json, AppError> development_report(SaveCall& call, const ProgramIdArgs& args) {
  const std::int64_t year = call.game.year;
  // 2.-3. every row read before any rating text is
  QUILL_TRY(auto rows, load_development_rows(call.db, year, args.program_id));
  std::vector<ReportRow> report;
  report.reserve(rows.size());
  for (DevelopmentRow& d : rows) report.push_back(read_development_row(std::move(d)));

  json::Writer w;
  w.begin_object();
  w.key("players");
  w.begin_array();
  for (const ReportRow& r : report) {
    const DevelopmentRow& d = r.source;
    // 4. before: stored, or last year's after plus this year's picks; after: stored
    QUILL_TRY(const auto before,
              load_development_ratings(call.db, d.player_id, year, d.ratings_before, d.last_ratings_after));
    // Ratings that don't parse leave after empty, which empties the player's rating list but keeps
    // his line.
    const auto after = parse_stored_ratings(d.ratings_after);
    kPlayerLineOut.write(w, PlayerLine{r, year, before, after});
  }
  w.end_array();
  // 5. the program's inputs
  QUILL_TRY(const auto growth, load_program_growth_inputs(call.db, year, args.program_id));
  write_program_growth(w, growth);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
