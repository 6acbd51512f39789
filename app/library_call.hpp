#pragma once
// The road of the universe-library commands: typed arguments read first, then the library
// folder resolved (its failure is the command's answer), then the body. They never lock the
// session and log nothing.
#include <filesystem>
#include <type_traits>

#include "app/args.hpp"
#include "app/command.hpp"
#include "app/session.hpp"
#include "app/universes/library_paths.hpp"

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
  auto parsed = A::read(args);
  if (!parsed) return unexpected(Rejection(parsed.error()));
  auto folder = universes_dir();
  if (!folder) return unexpected(Rejection(folder.error()));
  return answer(Body(LibraryCall{std::move(folder).value(), args.shell}, *parsed));
}

}  // namespace quill::app
