// Writing the leader boards: a board and its rows as JSON, a whole board's rows in runs at once.
#include <string>
#include <vector>

#include "app/batch_pool.hpp"
#include "app/records/leader_boards.hpp"
#include "app/records/leader_order.hpp"
#include "common/json/out.hpp"

namespace quill::app {

// A board and its rows, so that a list of them can be a member of a form.
void write_json(json::Writer& w, const LeaderRow& r) {
  static constexpr json::Outs kLeaderRowOut{
      json::out("rank", &LeaderRow::rank),
      json::out("g", &LeaderRow::g),
      json::out("min", &LeaderRow::min),
      json::out("player_id", &LeaderRow::player_id),
      json::out("name", &LeaderRow::name),
      json::out("position", &LeaderRow::position),
      json::out("program_id", &LeaderRow::program_id),
      json::out("school", &LeaderRow::school),
      json::out("years", &LeaderRow::years),
      json::out("value", &LeaderRow::value),
      json::out("volume", &LeaderRow::volume)};
  kLeaderRowOut.write(w, r);
}

namespace {

// A board's rows. A whole board is megabytes of text: its rows are written in runs at once,
// each run on a writer of its own as the rows would stand in the array, then joined in order.
struct BoardRows {
  const std::vector<LeaderRow>* rows;
};

void write_json(json::Writer& w, const BoardRows& r) {
  const std::vector<LeaderRow>& rows = *r.rows;
  w.begin_array();
  if (rows.size() <= leader_parts::kRowsPerRun) {
    for (const LeaderRow& row : rows) write_json(w, row);
  } else {
    std::vector<std::string> runs((rows.size() + leader_parts::kRowsPerRun - 1) / leader_parts::kRowsPerRun);
    run_jobs(batch_runner(), runs.size(), [&](std::size_t k) {
      json::Writer run;
      const std::size_t first = k * leader_parts::kRowsPerRun, last = std::min(rows.size(), first + leader_parts::kRowsPerRun);
      for (std::size_t i = first; i < last; ++i) write_json(run, rows[i]);
      runs[k] = run.take();
    });
    for (const std::string& run : runs) w.raw(run);
  }
  w.end_array();
}

}  // namespace

void write_json(json::Writer& w, const LeaderBoard& b) {
  static constexpr json::Outs kLeaderBoardOut{
      json::out("stat", &LeaderBoard::stat),
      json::out("title", &LeaderBoard::title),
      json::out("format", &LeaderBoard::format),
      json::out("volume", &LeaderBoard::volume),
      json::out("rows", [](const LeaderBoard& board) { return BoardRows{&board.rows}; })};
  kLeaderBoardOut.write(w, b);
}

}  // namespace quill::app
