#pragma once
// The seven universe commands of the new-game screen. None needs an open save or takes the
// session lock, so they run beside any other command.
#include <string>
#include <vector>

#include "app/args.hpp"
#include "app/library_call.hpp"
#include "app/universes/import_files.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

// The call's `universe` argument in the JSON form of a universe (also read by tier_universe).
ArgResult<Universe> parse_universe_arg(const Args& args);

struct UniverseIdArgs {
  std::string id;
  static ArgResult<UniverseIdArgs> read(const Args& a);
};
struct UniverseArgs {
  Universe universe;
  static ArgResult<UniverseArgs> read(const Args& a);
};
struct ImportUniverseArgs {
  std::string name;
  std::vector<ImportFile> files;
  static ArgResult<ImportUniverseArgs> read(const Args& a);
};

Result<Json, AppError> list_universes(const LibraryCall& call, const NoArgs&);
Result<Json, AppError> universe_detail(const LibraryCall& call, const UniverseIdArgs& args);
Result<Json, AppError> show_universe_files(const LibraryCall& call, const UniverseIdArgs& args);
Result<Json, AppError> delete_universe(const LibraryCall& call, const UniverseIdArgs& args);
Result<Json, AppError> add_sample_universe(const LibraryCall& call, const NoArgs&);
Result<Json, AppError> save_universe(const LibraryCall& call, const UniverseArgs& args);
Result<Json, AppError> import_universe(const LibraryCall& call, const ImportUniverseArgs& args);

}  // namespace quill::app
