#pragma once
// Where the game keeps its files: the user's data home joined with the application
// identifier, and the process-wide record of that folder, set once by the set-up hook.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

inline constexpr std::string_view kAppIdentifier = "com.quillabend.cbb";
// Earlier identifiers whose folders start-up moves over, tried in this order.
inline constexpr std::array<std::string_view, 2> kLegacyIdentifiers{"com.quillabend.app", "com.quillabend.desktop"};
// The text of the error when the user's data home is unknown.
inline constexpr std::string_view kUnknownPathText = "unknown path";

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; none when neither is
// known. Read afresh on every call.
std::optional<std::filesystem::path> user_data_home();
// The data folder, resolved afresh (not the record); AppError::File "unknown path" when the
// data home is unknown. Neither creates nor inspects the folder.
Result<std::filesystem::path, AppError> resolve_data_folder();
// The saves folder inside the resolved data folder.
Result<std::filesystem::path, AppError> saves_dir();

// Fills the record; a second call keeps the first value.
void record_data_folder(const std::filesystem::path& folder);
// The recorded data folder; none until the set-up hook has recorded it.
std::optional<std::filesystem::path> recorded_data_folder();
// The logs folder inside the recorded data folder.
std::optional<std::filesystem::path> recorded_logs_folder();

// Empties the record, so that tests can start the application again in another folder.
void forget_data_folder_for_tests();

}  // namespace quill::app
