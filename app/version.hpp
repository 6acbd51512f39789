/*
 * Gives the application's version and title as constants shared across includers.
 */
#pragma once
#include <string_view>

namespace quill::app {

inline constexpr std::string_view kAppVersion = "0.1.0";
inline constexpr std::string_view kAppTitle = "Quillabend: College Basketball";

}  // namespace quill::app
