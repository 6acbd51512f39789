#include "app/recruiting/pitch_commands.hpp"

#include <limits>

#include "app/recruiting/pitch_checks.hpp"
#include "app/tables/game.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kFinishPitchFirst = "finish the current pitch first";
constexpr std::string_view kPitchOver = "that pitch is over";

bool holds_open_pitch(const OpenSave& save) {
  return save.pitch && save.pitch->session.status == PitchStatus::Open;
}

constexpr json::Outs kRangeOut{json::out("min", &PitchRange::min), json::out("max", &PitchRange::max)};

void write_card(json::Writer& w, const PitchCard& card) {
  w.begin_object();
  w.key("cost");
  kRangeOut.write(w, card.cost);
  w.key("effect");
  kRangeOut.write(w, card.effect);
  w.end_object();
}

constexpr json::Outs kPlayedOut{json::out("cost", &PlayedCard::cost), json::out("effect", &PlayedCard::effect)};

// The pitch's figures; the hand, the plays and the result follow by hand, as they depend on
// its status.
constexpr json::Outs kPitchHeadOut{
    json::out("recruit_id", &ActivePitch::recruit_id), json::out("coach_id", &ActivePitch::coach_id),
    json::out("budget", [](const ActivePitch& p) { return p.session.budget; }),
    json::out("remaining", [](const ActivePitch& p) { return p.session.remaining; }),
    json::out("gained", [](const ActivePitch& p) { return p.session.gained; }),
    json::out("status", [](const ActivePitch& p) { return pitch_status_name(p.session.status); })};

Json pitch_answer(const ActivePitch& pitch) {
  json::Writer w;
  write_pitch_json(w, pitch);
  return json_from(w);
}

// The row with its user program; the pitch checks go on from the same row.
Result<GameRow, AppError> game_with_program(db::Connection& c) {
  QUILL_TRY(GameRow game, load_game_row(c));
  if (!game.user_program_id) return unexpected(AppError::refusal("choose a program first"));
  return game;
}

}  // namespace

ArgResult<PitchPlayArgs> PitchPlayArgs::read(const Args& a) {
  PitchPlayArgs out;
  const json::Value* v = a.value.find("card");
  if (v == nullptr || v->is_null()) return out;
  QUILL_TRY(const std::int64_t index, take_int_arg_in(a, "card", 0, std::numeric_limits<std::int64_t>::max(), "u64"));
  out.card = static_cast<std::uint64_t>(index);
  return out;
}

void write_pitch_json(json::Writer& w, const ActivePitch& pitch) {
  const PitchSession& s = pitch.session;
  w.begin_object();
  kPitchHeadOut.write_members(w, pitch);
  w.key("hand");
  if (s.status == PitchStatus::Open) {
    w.begin_array();
    for (const PitchCard& card : s.hand) write_card(w, card);
    w.end_array();
  } else {
    w.null();
  }
  w.key("plays");
  w.begin_array();
  for (const PlayedCard& p : s.plays) {
    w.begin_object();
    w.key("card");
    write_card(w, p.card);
    kPlayedOut.write_members(w, p);
    w.end_object();
  }
  w.end_array();
  w.key("result");
  switch (s.status) {
    case PitchStatus::Open: w.null(); break;
    case PitchStatus::Busted: w.integer(0); break;
    case PitchStatus::Banked:
    case PitchStatus::Exhausted: w.integer(s.gained); break;
  }
  w.end_object();
}

Result<void, AppError> drop_finished_pitch(OpenSave& save) {
  if (holds_open_pitch(save)) return unexpected(AppError::refusal(kFinishPitchFirst));
  save.pitch.reset();
  return {};
}

CommandResult cmd_pitch_start(Session& session, const Args& args) {
  QUILL_TRY(const PitchStartArgs parsed, PitchStartArgs::read(args));
  return answer(with_open_save(session, [&](OpenSave& save) -> Result<Json, AppError> {
    // 1. a pitch is played to be written, which a save open read-only is not
    QUILL_TRY(check_save_writable(save));
    // 2. an open pitch: resumed for its recruit, whatever the coach; refused for another
    if (holds_open_pitch(save)) {
      if (save.pitch->recruit_id == parsed.recruit_id) return pitch_answer(*save.pitch);
      return unexpected(AppError::refusal(kFinishPitchFirst));
    }
    // 3. a new pitch replaces a finished one only once it passes the checks
    QUILL_TRY(const GameRow game, load_game_row(save.connection));
    QUILL_TRY(save.pitch, check_pitch_start(save.connection, game, parsed.recruit_id, parsed.coach_id));
    return pitch_answer(*save.pitch);
  }));
}

CommandResult cmd_pitch_play(Session& session, const Args& args) {
  QUILL_TRY(const PitchPlayArgs parsed, PitchPlayArgs::read(args));
  return answer(with_open_save(session, [&](OpenSave& save) -> Result<Json, AppError> {
    QUILL_TRY(check_save_writable(save));
    // 2-3. the program and the pitch
    QUILL_TRY(const GameRow game, game_with_program(save.connection));
    if (!save.pitch) return unexpected(AppError::refusal("no pitch in progress"));
    ActivePitch& pitch = *save.pitch;
    // 4. a card, or the bank
    if (pitch.session.status != PitchStatus::Open) return unexpected(AppError::refusal(kPitchOver));
    if (parsed.card) {
      if (*parsed.card >= pitch.session.hand.size()) return unexpected(AppError::refusal(kPitchOver));
      if (auto played = play_pitch_card(pitch.session, static_cast<std::size_t>(*parsed.card), pitch.rng); !played) {
        return unexpected(AppError::refusal(kPitchOver));
      }
    } else {
      pitch.session.status = PitchStatus::Banked;
    }
    // 5. an ended pitch is written; a failed write leaves it ended and unwritten
    QUILL_TRY(insert_pitch(pitch, save.connection, *game.user_program_id));
    return pitch_answer(pitch);
  }));
}

CommandResult cmd_pitch_auto(Session& session, const Args& args) {
  QUILL_TRY(const PitchStartArgs parsed, PitchStartArgs::read(args));
  return answer(with_open_save(session, [&](OpenSave& save) -> Result<Json, AppError> {
    QUILL_TRY(check_save_writable(save));
    // 2-3. no open pitch, and a program
    if (holds_open_pitch(save)) return unexpected(AppError::refusal(kFinishPitchFirst));
    QUILL_TRY(const GameRow game, game_with_program(save.connection));
    // 4-5. the checks on the same row, then the automatic player to the end
    QUILL_TRY(ActivePitch pitch, check_pitch_start(save.connection, game, parsed.recruit_id, parsed.coach_id));
    run_pitch(pitch.session, pitch.rng);
    // 6-7. held only once it is written
    QUILL_TRY(insert_pitch(pitch, save.connection, *game.user_program_id));
    save.pitch = std::move(pitch);
    return pitch_answer(*save.pitch);
  }));
}

}  // namespace quill::app
