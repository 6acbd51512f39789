#pragma once
// The scripts the shell gives the page. Each installs the same one function,
// window.quillShell.invoke(command, args = {}, options) -> Promise, which resolves with the
// command's result and rejects with its error text.
#include <string>
#include <string_view>

namespace quill::shell {

inline constexpr std::string_view message_handler_name = "quill";
inline constexpr std::string_view key_header = "X-Quill-Key";
inline constexpr std::string_view loopback_init_path = "/__shell/init.js";

// The window's start-up script, run before any page script; it carries the key inline and is
// never a file the page can load.
std::string window_init_script(std::string_view key);

// The answer a window call resolves or rejects with, as the JSON text the start-up script
// reads: the command's JSON result, or its error text as a JSON string.
std::string window_reply_text(bool ok, std::string_view json);

// The loopback server's init script. It holds no key: it takes the key from the address the
// user opened, removes it from the address bar and keeps it in memory only.
std::string_view loopback_init_script();

// The page with one extra classic script, run before the module bundle: the loopback init
// script.
std::string with_loopback_init(std::string_view html);

}  // namespace quill::shell
