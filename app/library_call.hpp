#pragma once
// The road of the universe-library commands: typed arguments read first, then the library
// folder resolved (its failure is the command's answer), then the body. They never lock the
// session and log nothing.
#include <filesystem>
#include <type_traits>

#include "app/args.hpp"
#include "app/command.hpp"
#include "app/library_paths.hpp"
#include "app/session.hpp"

namespace quill::app {

struct LibraryCall {
  std::filesystem::path folder;  // the universe library folder of the data folder
  const ShellHooks& shell;       // for the commands that show a folder
};

template <class F>
struct LibraryBodyTraits;
template <class A>
struct LibraryBodyTraits<Result<Json, AppError> (*)(const LibraryCall&, const A&)> {
  using ArgsType = A;
};

template <auto Body>
CommandResult on_library(Session&, const Args& args) {
  using A = typename LibraryBodyTraits<decltype(Body)>::ArgsType;
  QUILL_TRY(const A parsed, A::read(args));
  QUILL_TRY(std::filesystem::path folder, universes_dir());
  return answer(Body(LibraryCall{std::move(folder), args.shell}, parsed));
}

}  // namespace quill::app
