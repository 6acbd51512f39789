/*
 * Sorts a requested address into staying in the window, going to the system's handler or being
 * refused, from its scheme and the way it was asked for.
 */
#include "shell/navigation.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace quill::shell {
namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // Only text is lowered, so prefix must be given in lower case.
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool is_app_uri(std::string_view uri) {
  // Exactly the app's origin: "quill://app" followed by nothing, a path, a query or a fragment.
  constexpr std::string_view origin = "quill://app";
  if (!starts_with_nocase(uri, origin)) return false;
  auto rest = uri.substr(origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

bool is_external_link_scheme(std::string_view uri) {
  static constexpr std::array<std::string_view, 4> schemes{"http:", "https:", "mailto:", "tel:"};
  return std::any_of(schemes.begin(), schemes.end(), [uri](std::string_view s) { return starts_with_nocase(uri, s); });
}

NavigationDecision decide_navigation(const NavigationFacts& f) {
  if (is_app_uri(f.uri)) return f.new_window ? NavigationDecision::refuse : NavigationDecision::allow;
  // Button 0 is let through as well, so a link activated from the keyboard counts as a click.
  bool plain_click = f.link_click && f.mouse_button <= 1 && !f.alt && !f.meta;
  if (is_external_link_scheme(f.uri) && plain_click && (f.new_window || f.ctrl || f.shift)) {
    return NavigationDecision::open_external;
  }
  return NavigationDecision::refuse;
}

}  // namespace quill::shell
