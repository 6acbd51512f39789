#pragma once
// Removing a universe folder the user no longer wants: only a real folder of the library,
// and only while it holds nothing but the three universe files.
#include <filesystem>
#include <string_view>

#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

Result<void, AppError> delete_universe_folder(const std::filesystem::path& library, std::string_view id);

}  // namespace quill::app
