#include "shell/page_scripts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quill::shell {
namespace {

const std::string tag = "<script src=\"/__shell/init.js\"></script>";

TEST(LoopbackInit, GoesFirstIntoTheHead) {
  const std::pair<std::string, std::string> cases[] = {
      {"<!doctype html><html><head><title>t</title></head></html>",
       "<!doctype html><html><head>" + tag + "<title>t</title></head></html>"},
      {"<html lang=\"en\">\n  <HEAD data-x=\"1\">\n<meta charset=\"UTF-8\"></HEAD>",
       "<html lang=\"en\">\n  <HEAD data-x=\"1\">" + tag + "\n<meta charset=\"UTF-8\"></HEAD>"},
      {"<p>no head</p>", tag + "<p>no head</p>"},
      {"", tag},
  };
  for (const auto& [page, expected] : cases) {
    EXPECT_EQ(with_loopback_init(page), expected);
  }
}

TEST(LoopbackInit, TakesTheKeyFromTheAddressAndSendsItAsAHeader) {
  auto script = std::string(loopback_init_script());
  // The script holds no key of its own: it reads it, then removes it from the address bar.
  EXPECT_NE(script.find("params.get('key')"), std::string::npos);
  EXPECT_NE(script.find("history.replaceState"), std::string::npos);
  EXPECT_NE(script.find(std::string("'") + std::string(key_header) + "': key"), std::string::npos);
  EXPECT_NE(script.find("'/invoke/' + encodeURIComponent"), std::string::npos);
  EXPECT_NE(script.find("credentials: 'omit'"), std::string::npos);
}

TEST(WindowInit, CarriesTheKeyOnceAsAQuotedLiteral) {
  const std::string key = "<>()[]{}@%$#.-:+=^!/*";
  auto script = window_init_script(key);
  const std::string literal = "const key = \"" + key + "\";";
  auto at = script.find(literal);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(script.find(key, at + literal.size()), std::string::npos);
  EXPECT_NE(script.find("messageHandlers"), std::string::npos);
  EXPECT_NE(script.find(std::string(message_handler_name)), std::string::npos);
  // A key with quote characters cannot break out of the literal.
  auto odd = window_init_script("a\"b\\c");
  EXPECT_NE(odd.find("const key = \"a\\\"b\\\\c\";"), std::string::npos);
}

TEST(WindowInit, BothModesInstallTheSameFunction) {
  const std::string install = "Object.defineProperty(window, 'quillShell', {";
  const std::string shape = "const invoke = async (command, args = {}, options) => {";
  for (const std::string& script : {window_init_script("k"), std::string(loopback_init_script())}) {
    EXPECT_NE(script.find(install), std::string::npos);
    EXPECT_NE(script.find(shape), std::string::npos);
    EXPECT_NE(script.find("writable: false"), std::string::npos);
  }
}

TEST(WindowReply, WrapsResultOrErrorText) {
  EXPECT_EQ(window_reply_text(true, R"({"version":"0.1.0","steam":false})"),
            R"({"ok":true,"value":{"version":"0.1.0","steam":false}})");
  EXPECT_EQ(window_reply_text(false, R"("no save is open")"), R"({"ok":false,"error":"no save is open"})");
  EXPECT_EQ(window_reply_text(true, "null"), R"({"ok":true,"value":null})");
}

}  // namespace
}  // namespace quill::shell
