/*
 * Gives the page one invoke function over two transports. In the window, a script built around the
 * key posts key, command and JSON arguments to the native handler, then parses the text
 * window_reply_text makes and returns its value or throws its error. On loopback, a fixed script
 * sends a POST per call and goes by the status: 200 resolves with the parsed body, 400 rejects
 * with it, any other rejects with a fixed text. with_loopback_init puts the tag that loads this
 * second script into the HTML.
 */
#include "shell/page_scripts.hpp"

#include "common/json/json.hpp"

#include <algorithm>
#include <cctype>

namespace quill::shell {

std::string window_init_script(std::string_view key) {
  std::string quoted;
  // The key is pasted into script source, so it goes in as a quoted JSON string, which is also a
  // JavaScript literal.
  json::append_quoted(quoted, key);
  std::string s = R"js((() => {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.quill;
  if (!channel) return;
  const key = )js";
  s += quoted;
  s += R"js(;
  const post = channel.postMessage.bind(channel);
  const invoke = async (command, args = {}, options) => {
    void options;
    const answer = JSON.parse(await post([key, String(command), JSON.stringify(args)]));
    if (answer.ok) return answer.value;
    throw answer.error;
  };
  Object.defineProperty(window, 'quillShell', {
    value: Object.freeze({ invoke }), enumerable: false, configurable: false, writable: false,
  });
})();
)js";
  return s;
}

std::string window_reply_text(bool ok, std::string_view json) {
  // The text is pasted in unescaped and must already be valid JSON: true with [] gives
  // {"ok":true,"value":[]}.
  std::string out = ok ? R"({"ok":true,"value":)" : R"({"ok":false,"error":)";
  out += json;
  out += '}';
  return out;
}

std::string_view loopback_init_script() {
  // The script spells out its header name, which has to stay equal to key_header.
  return R"js((() => {
  'use strict';
  const params = new URLSearchParams(location.search);
  const key = params.get('key') || '';
  if (params.has('key')) {
    params.delete('key');
    const rest = params.toString();
    history.replaceState(history.state, '', location.pathname + (rest ? '?' + rest : '') + location.hash);
  }
  const invoke = async (command, args = {}, options) => {
    void options;
    const res = await fetch('/invoke/' + encodeURIComponent(String(command)), {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Quill-Key': key },
      body: JSON.stringify(args),
      cache: 'no-store',
      credentials: 'omit',
    }).catch(() => {
      throw 'the game is not running';
    });
    const text = await res.text();
    if (res.status === 200) return JSON.parse(text);
    if (res.status === 400) throw JSON.parse(text);
    throw 'the game refused the call (' + res.status + ')';
  };
  Object.defineProperty(window, 'quillShell', {
    value: Object.freeze({ invoke }), enumerable: false, configurable: false, writable: false,
  });
})();
)js";
}

std::string with_loopback_init(std::string_view html) {
  std::string tag = "<script src=\"";
  tag += loopback_init_path;
  tag += "\"></script>";
  // Lowercasing keeps the length, so offsets found in this copy also fit the original html.
  std::string lower(html);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto head = lower.find("<head");
  // Without a complete head tag the script goes in front of everything. In "<html><head><title>"
  // the tag closes at 11, so at is 12 and the script lands before the title.
  std::size_t at = 0;
  if (head != std::string::npos) {
    auto close = lower.find('>', head);
    if (close != std::string::npos) at = close + 1;
  }
  std::string out(html.substr(0, at));
  out += tag;
  out += html.substr(at);
  return out;
}

}  // namespace quill::shell
