#pragma once
// The one road of every command on the open save. A save command is a typed-arguments
// struct, a body and a table line:
//   struct SetManagedArgs { std::int64_t game_id; bool on; static ArgResult<SetManagedArgs> read(const Args&); };
//   Result<Json, AppError> set_managed(SaveCall& call, const SetManagedArgs& args);
//   CommandEntry{"set_managed", on_save<set_managed>, Needs::Program | Needs::Write},
// The adapter reads the arguments before anything is locked, then locks the session, answers
// "no save is open", reads the game row once, answers "choose a program first" where the line
// needs a program, refuses a line that writes or changes the save when the save is open
// read-only (a newer version's), runs the body in one transaction where the line writes
// (committed only when the body succeeds), logs database, file and damaged-save errors, and
// answers.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "app/args.hpp"
#include "app/command.hpp"
#include "app/session.hpp"
#include "app/tables/game.hpp"

namespace quill::app {

struct SaveCall {
  OpenSave& save;
  db::Connection& db;
  const GameRow& game;
  // The user's program; present whenever the table line needs a program.
  std::int64_t program_id() const { return *game.user_program_id; }
};

inline constexpr std::string_view kChooseProgramFirst = "choose a program first";

// The body of a save command, its answer as JSON (ignored when the line answers the state).
using SaveBodyResult = Result<Json, AppError>;

namespace detail {

template <class F>
struct SaveBodyTraits;
template <class R, class A>
struct SaveBodyTraits<R (*)(SaveCall&, const A&)> {
  using ArgsType = A;
  using ResultType = R;
};

// A body seen through one untyped call, so that the steps around it are compiled once.
struct SaveBodyRef {
  void* target;
  SaveBodyResult (*invoke)(void* target, SaveCall& call);
};

}  // namespace detail

// The steps around the body, as the command's table line says.
CommandResult run_on_save(Session& session, Needs needs, detail::SaveBodyRef body);

template <auto Body>
CommandResult on_save(Session& session, const Args& args) {
  using Traits = detail::SaveBodyTraits<decltype(Body)>;
  using A = typename Traits::ArgsType;
  using R = typename Traits::ResultType;
  QUILL_TRY(const A parsed, A::read(args));
  struct Bound {
    const A& args;
    static SaveBodyResult invoke(void* self, SaveCall& call) {
      const A& a = static_cast<Bound*>(self)->args;
      if constexpr (std::is_same_v<R, Result<void, AppError>>) {
        QUILL_TRY(Body(call, a));
        return json_null();
      } else {
        static_assert(std::is_same_v<R, SaveBodyResult>, "a save body answers Result<Json, AppError> or Result<void, AppError>");
        return Body(call, a);
      }
    }
  } bound{parsed};
  return run_on_save(session, args.needs, detail::SaveBodyRef{&bound, &Bound::invoke});
}

}  // namespace quill::app
