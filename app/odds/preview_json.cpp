/*
 * Turns a finished season preview into one JSON object. Constant lists pair each key with a record
 * field, and small overloads of one writer function hand a nested record to its list. The
 * top-level object is split over three lists, because last season's data sits in the outer answer
 * while the other members sit in the preview inside it. Nothing is calculated here: the model has
 * already ranked, sorted and filtered the values, and the arrays keep the order it gave them.
 */
#include "app/odds/preview_json.hpp"

#include "app/history/program_seasons.hpp"
#include "common/json/out.hpp"

// The record writers below are kept to this file; each list finds the writer of a nested
// record through that record's namespace.

namespace quill {

namespace {

// The string is what a reader of the JSON sees and the pointer is where the value comes from.
// Renaming a field leaves the output alone, while editing a string changes the format.
constexpr json::Outs kProjectionOut{json::out("wins", &TeamOdds::wins),
                                    json::out("losses", &TeamOdds::losses),
                                    json::out("conf_wins", &TeamOdds::conf_wins),
                                    json::out("conf_losses", &TeamOdds::conf_losses),
                                    json::out("conf_place", &TeamOdds::conf_place),
                                    json::out("win_counts", &TeamOdds::win_counts),
                                    json::out("conf_title", &TeamOdds::conf_title),
                                    json::out("conf_tournament", &TeamOdds::conf_tournament),
                                    json::out("field", &TeamOdds::field),
                                    json::out("top_seed", &TeamOdds::top_seed),
                                    json::out("sweet_sixteen", &TeamOdds::sweet_sixteen),
                                    json::out("final_four", &TeamOdds::final_four),
                                    json::out("champion", &TeamOdds::champion)};

}  // namespace

// This overload stands in the outer namespace because TeamOdds does. Lookup by argument type
// searches the namespace of that type and would not go into the nested app namespace.
static void write_json(json::Writer& w, const TeamOdds& o) { kProjectionOut.write(w, o); }

}  // namespace quill

namespace quill::app {

// [wins,losses]
static void write_json(json::Writer& w, const WinLossRecord& r) {
  // Position alone tells the two numbers apart: a series won twice and lost once gives [2,1].
  w.begin_array();
  w.uinteger(r.wins);
  w.uinteger(r.losses);
  w.end_array();
}

// Hands the row to the writer of the program history, so the preview keeps no member list of its
// own for a season and follows changes made there.
static void write_json(json::Writer& w, const SeasonRow& row) { program_season_json(w, row); }

namespace {

// `last` has a value only when the program stood in last season's poll, while the two ranks are
// present for each unit.
constexpr json::Outs kUnitOut{json::out("label", &PreviewUnit::label), json::out("value", &PreviewUnit::value),
                              json::out("national", &PreviewUnit::national),
                              json::out("conference", &PreviewUnit::conference),
                              json::out("last", &PreviewUnit::last)};

// Wins and losses are fractional here, for example 11.4, unlike the whole counts of a series
// record. No place number is written, so a reader takes the place from the row's position in the
// array.
constexpr json::Outs kConferenceRowOut{json::out("program_id", &ConferenceTableRow::program_id),
                                       json::out("school", &ConferenceTableRow::school),
                                       json::out("poll_rank", &ConferenceTableRow::poll_rank),
                                       json::out("power", &ConferenceTableRow::power),
                                       json::out("wins", &ConferenceTableRow::wins),
                                       json::out("losses", &ConferenceTableRow::losses),
                                       json::out("conf_wins", &ConferenceTableRow::conf_wins),
                                       json::out("conf_losses", &ConferenceTableRow::conf_losses),
                                       json::out("conf_title", &ConferenceTableRow::conf_title),
                                       json::out("field", &ConferenceTableRow::field)};

// `win_prob` is the average chance per game and `expected_wins` the sum of the chances, so two
// games at 0.6 give 0.6 and 1.2.
constexpr json::Outs kSeriesOut{json::out("week", &ScheduleSeries::week),
                                json::out("days", &ScheduleSeries::days),
                                json::out("opponent_id", &ScheduleSeries::opponent_id),
                                json::out("opponent", &ScheduleSeries::opponent),
                                json::out("home", &ScheduleSeries::home),
                                json::out("conference", &ScheduleSeries::conference),
                                json::out("poll_rank", &ScheduleSeries::poll_rank),
                                json::out("power", &ScheduleSeries::power),
                                json::out("win_prob", &ScheduleSeries::win_prob),
                                json::out("expected_wins", &ScheduleSeries::expected_wins),
                                json::out("record", &ScheduleSeries::record)};

// `ovr` is the overall the model worked out from position and ratings; the ratings themselves are
// not written.
constexpr json::Outs kNewcomerOut{json::out("id", &Newcomer::id), json::out("name", &Newcomer::name),
                                  json::out("position", &Newcomer::position), json::out("ovr", &Newcomer::ovr),
                                  json::out("stars", &Newcomer::stars), json::out("potential", &Newcomer::potential)};

// The key `class` differs from its field because that word is reserved in C++. `ws` has no value
// for a player without a line last season, and `line` then holds a short note.
constexpr json::Outs kPlayerOut{json::out("id", &PreviewPlayer::id),         json::out("name", &PreviewPlayer::name),
                                json::out("position", &PreviewPlayer::position), json::out("class", &PreviewPlayer::class_label),
                                json::out("ovr", &PreviewPlayer::ovr),       json::out("line", &PreviewPlayer::line),
                                json::out("ws", &PreviewPlayer::ws)};

// A slot nests a whole player, the same record the departures use, so a member added to the player
// list appears in the lineup, the bench and the departures alike.
constexpr json::Outs kSlotOut{json::out("slot", &RotationSlot::slot), json::out("player", &RotationSlot::player)};

// The rise itself is not a member: a reader takes it as the difference, so 68 before and 74 after
// is a rise of 6.
constexpr json::Outs kBreakoutOut{json::out("id", &Breakout::id), json::out("name", &Breakout::name),
                                  json::out("position", &Breakout::position), json::out("before", &Breakout::before),
                                  json::out("after", &Breakout::after)};

}  // namespace

// Each overload only passes its record on to the matching list. A new kind of nested record needs
// both a list and an overload before another list can name a field of that type.
static void write_json(json::Writer& w, const PreviewUnit& u) { kUnitOut.write(w, u); }
static void write_json(json::Writer& w, const ConferenceTableRow& r) { kConferenceRowOut.write(w, r); }
static void write_json(json::Writer& w, const ScheduleSeries& s) { kSeriesOut.write(w, s); }
static void write_json(json::Writer& w, const Newcomer& n) { kNewcomerOut.write(w, n); }
static void write_json(json::Writer& w, const PreviewPlayer& p) { kPlayerOut.write(w, p); }
static void write_json(json::Writer& w, const RotationSlot& s) { kSlotOut.write(w, s); }
static void write_json(json::Writer& w, const Breakout& b) { kBreakoutOut.write(w, b); }

namespace {

// The answer's members in order: the preview's up to the conference table, last season's row
// and record, then the rest of the preview.
constexpr json::Outs kPreviewHeadOut{json::out("year", &SeasonPreview::year),
                                     json::out("school", &SeasonPreview::school),
                                     json::out("conference", &SeasonPreview::conference),
                                     json::out("poll_rank", &SeasonPreview::poll_rank),
                                     json::out("conf_poll_rank", &SeasonPreview::conf_poll_rank),
                                     json::out("conf_size", &SeasonPreview::conf_size),
                                     json::out("power", &SeasonPreview::power),
                                     json::out("power_rank", &SeasonPreview::power_rank),
                                     json::out("units", &SeasonPreview::units),
                                     json::out("projection", &SeasonPreview::projection),
                                     json::out("conference_table", &SeasonPreview::conference_table)};

// A list is tied to one record type, and these two fields belong to the outer answer, so they
// cannot join the preview's lists on either side.
constexpr json::Outs kLastSeasonOut{json::out("last", &SeasonPreviewAnswer::last),
                                    json::out("last_regular", &SeasonPreviewAnswer::last_regular)};

// A new preview field goes in this list or in the head list, depending on where its key should
// appear. A key named in two of the three lists would come out twice in the same object.
constexpr json::Outs kPreviewTailOut{json::out("last_poll_rank", &SeasonPreview::last_poll_rank),
                                     json::out("schedule", &SeasonPreview::schedule),
                                     json::out("sos_rank", &SeasonPreview::sos_rank),
                                     json::out("home_games", &SeasonPreview::home_games),
                                     json::out("away_games", &SeasonPreview::away_games),
                                     json::out("ranked_series", &SeasonPreview::ranked_series),
                                     json::out("returning", &SeasonPreview::returning),
                                     json::out("newcomers", &SeasonPreview::newcomers),
                                     json::out("departures", &SeasonPreview::departures),
                                     json::out("ws_returning", &SeasonPreview::ws_returning),
                                     json::out("lineup", &SeasonPreview::lineup),
                                     json::out("bench", &SeasonPreview::bench),
                                     json::out("breakouts", &SeasonPreview::breakouts),
                                     json::out("outlook", &SeasonPreview::outlook)};

}  // namespace

void write_season_preview(json::Writer& w, const SeasonPreviewAnswer& a) {
  // `write_members` adds members without braces of its own, so all three lists fill the one object
  // opened here. The order of the calls is the order of the keys.
  w.begin_object();
  kPreviewHeadOut.write_members(w, a.preview);
  kLastSeasonOut.write_members(w, a);
  kPreviewTailOut.write_members(w, a.preview);
  w.end_object();
}

}  // namespace quill::app
