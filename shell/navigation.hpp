#pragma once
// Where the window's page may go. The page stays on the app's own scheme; link clicks to web,
// mail and phone addresses that ask for a new tab (target "_blank", or Ctrl or Shift held) go
// to the system's handler; everything else is refused (file drops, script-opened windows,
// foreign frames, same-tab external links).
#include <string_view>

namespace quill::shell {

inline constexpr std::string_view app_scheme = "quill";
inline constexpr std::string_view app_start_uri = "quill://app/";

struct NavigationFacts {
  std::string_view uri;
  bool new_window = false;   // target "_blank" or window.open
  bool link_click = false;   // the user activated a link
  unsigned mouse_button = 0; // 0 for keyboard activation, 1 primary, 2 middle, 3 secondary
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool meta = false;         // the command or super key
};

enum class NavigationDecision { allow, open_external, refuse };

NavigationDecision decide_navigation(const NavigationFacts& facts);

bool is_app_uri(std::string_view uri);
bool is_external_link_scheme(std::string_view uri);

}  // namespace quill::shell
