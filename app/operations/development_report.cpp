#include "app/operations/development_report.hpp"

#include <fmt/core.h>

#include "app/tables/development.hpp"
#include "engine/league/growth_breakdown.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

namespace {

// A report row without its ratings, which are read from the save afterwards.
struct ReportRow {
  DevelopmentRow source;
  Position position = Position::SF;
  std::optional<Grade> potential;
  std::optional<GrowthBreakdown> factors;
};

ReportRow read_development_row(DevelopmentRow d) {
  ReportRow r;
  if (auto p = parse_position(d.position)) r.position = *p;  // an unknown listing shows as SF
  if (auto g = parse_grade(d.potential)) r.potential = *g;
  if (d.factors && r.potential) r.factors = growth_breakdown(*r.potential, r.position, *d.factors);
  r.source = std::move(d);
  return r;
}

void write_breakdown(json::Writer& w, const GrowthBreakdown& b) {
  w.begin_object();
  w.key("points");
  w.begin_object();
  w.member("grade", b.points.grade);
  w.member("staff", b.points.staff);
  w.member("budget", b.points.budget);
  w.member("facility", b.points.facility);
  w.member("play", b.points.play);
  w.member("roll", b.points.roll);
  w.member("ceiling", b.points.ceiling);
  w.end_object();
  w.member("gain", b.gain);
  w.member("staff", b.staff);
  w.member("budget", b.budget);
  w.member("facility", b.facility);
  w.member("play", b.play);
  w.member("roll", b.roll);
  w.member("practice", static_cast<unsigned>(b.practice));
  w.member("performance", static_cast<unsigned>(b.performance));
  w.member("share", b.share);
  w.end_object();
}

void write_facility_factor(json::Writer& w, std::string_view key, std::uint8_t level) {
  w.key(key);
  w.begin_object();
  w.member("level", static_cast<unsigned>(level));
  w.member("multiplier", facility_level_multiplier(level));
  w.end_object();
}

void write_program_growth(json::Writer& w, const std::optional<ProgramGrowthInputs>& g) {
  w.key("program");
  if (!g) {
    w.null();
    return;
  }
  const DevelopmentParts parts = development_parts(g->staff, g->budget);
  w.begin_object();
  w.member("staff_rating", g->staff);
  w.member("budget", g->budget);
  w.member("staff", parts.staff);
  w.member("money", parts.money);
  write_facility_factor(w, "practice", g->practice);
  write_facility_factor(w, "performance", g->performance);
  w.end_object();
}

}  // namespace

std::string_view report_class_label(std::int64_t hs_class, std::int64_t year) {
  std::int64_t d = 0;
  if (__builtin_sub_overflow(year, hs_class, &d)) return "--";
  switch (d) {
    case 0: return "FR";
    case 1: return "SO";
    case 2: return "JR";
    case 3:
    case 4: return "SR";
    default: return "--";
  }
}

Result<Json, AppError> development_report(SaveCall& call, const ProgramIdArgs& args) {
  const std::int64_t year = call.game.year;
  // 2.-3. every row read before any rating text is
  auto rows = load_development_rows(call.db, year, args.program_id);
  if (!rows) return unexpected(std::move(rows).error());
  std::vector<ReportRow> report;
  report.reserve(rows->size());
  for (DevelopmentRow& d : *rows) report.push_back(read_development_row(std::move(d)));

  json::Writer w;
  w.begin_object();
  w.key("players");
  w.begin_array();
  for (const ReportRow& r : report) {
    const DevelopmentRow& d = r.source;
    // 4. before: stored, or last year's after plus this year's picks; after: stored
    auto before = load_development_ratings(call.db, d.player_id, year, d.ratings_before, d.last_ratings_after);
    if (!before) return unexpected(std::move(before).error());
    const auto after = parse_stored_ratings(d.ratings_after);
    w.begin_object();
    w.member("player_id", d.player_id);
    w.member("name", fmt::format("{} {}", d.first_name, d.last_name));
    w.member("position", position_name(r.position));
    w.member("class", report_class_label(d.hs_class, year));
    w.member("potential", d.potential);
    w.member("ovr_before", d.ovr_before);
    w.member("ovr_after", d.ovr_after);
    w.member("expected", r.potential ? grade_points(*r.potential) : 0.0);
    w.key("ratings");
    w.begin_array();
    if (*before && after) {
      for (std::size_t i = 0; i < kRatingCount; ++i) {
        w.begin_object();
        w.member("name", kRatingNames[i]);
        w.member("before", (**before)[i]);
        w.member("after", (*after)[i]);
        w.end_object();
      }
    }
    w.end_array();
    w.key("factors");
    if (r.factors) write_breakdown(w, *r.factors);
    else w.null();
    w.end_object();
  }
  w.end_array();
  // 5. the program's inputs
  auto growth = load_program_growth_inputs(call.db, year, args.program_id);
  if (!growth) return unexpected(std::move(growth).error());
  write_program_growth(w, *growth);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
