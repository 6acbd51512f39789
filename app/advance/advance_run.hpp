#pragma once
// What the steps of one phase change share: the call (whose game row is the one read before the
// phase was written, so its phase is the phase being left and its year the season played) and
// the hand-overs between steps of the same change.
#include <cstdint>
#include <optional>

#include "app/legends/carving.hpp"
#include "app/save_call.hpp"
#include "app/tables/stat_lines.hpp"

namespace quill::app {

struct AdvanceRun {
  SaveCall& call;
  // Carved at the season close, read by the booster year, released after the coach awards.
  LegacyRankings legacy_rankings;
  // The program whose season the user's coach is judged on; read by the box-line pruning.
  std::optional<std::int64_t> evaluation_program;
  // The carving's read of the years before the closing one, begun as the close begins so that
  // it runs while the close writes; taken (or waited for) by the carving, and waited for when
  // the run goes, so that it never outlives the advance.
  std::optional<LinesBeforeClose> lines_before_close = std::nullopt;

  const GameRow& game() const { return call.game; }
  db::Connection& db() const { return call.db; }
};

}  // namespace quill::app
