#pragma once
// Reading a record from text and from a parsed value side by side, for the record tests.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "common/json/json.hpp"

namespace quill::forms {

template <class T>
using ReadFn = bool (*)(json::Reader&, T&);

// The message without its " at line L column C"; a message without one fails the test.
inline std::string without_position(const std::string& message) {
  static const std::regex suffix(" at line [0-9]+ column [0-9]+$");
  std::smatch m;
  if (!std::regex_search(message, m, suffix)) {
    ADD_FAILURE() << "no position in: " << message;
    return message;
  }
  return message.substr(0, static_cast<std::size_t>(m.position(0)));
}

template <class T>
std::optional<T> from_text(std::string_view text, ReadFn<T> read) {
  auto r = json::read_text<T>(text, read);
  if (!r) {
    ADD_FAILURE() << "text refused: " << text << "\n  " << r.error();
    return std::nullopt;
  }
  return std::move(r).value();
}

template <class T>
std::optional<T> from_value(std::string_view text, ReadFn<T> read) {
  auto v = json::parse(text);
  if (!v) {
    ADD_FAILURE() << "not JSON: " << text << "\n  " << v.error();
    return std::nullopt;
  }
  auto r = json::read_value<T>(*v, read);
  if (!r) {
    ADD_FAILURE() << "value refused: " << text << "\n  " << r.error();
    return std::nullopt;
  }
  return std::move(r).value();
}

// The text reader's message without its position.
template <class T>
std::string text_error(std::string_view text, ReadFn<T> read) {
  auto r = json::read_text<T>(text, read);
  if (r) {
    ADD_FAILURE() << "text accepted: " << text;
    return {};
  }
  return without_position(r.error());
}

template <class T>
std::string value_error(std::string_view text, ReadFn<T> read) {
  auto v = json::parse(text);
  if (!v) {
    ADD_FAILURE() << "not JSON: " << text << "\n  " << v.error();
    return {};
  }
  auto r = json::read_value<T>(*v, read);
  if (r) {
    ADD_FAILURE() << "value accepted: " << text;
    return {};
  }
  return r.error();
}

// One refused input with the text reader's message (position left off) and the value
// reader's; an empty value message means "the same as from text", a null one that the text
// is not valid JSON and has no value form.
struct Refusal {
  const char* text;
  const char* from_text;
  const char* from_value = "";
};

template <class T>
void expect_refusals(std::initializer_list<Refusal> cases, ReadFn<T> read) {
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_error<T>(c.text, read), c.from_text);
    if (c.from_value == nullptr) continue;
    const std::string want = *c.from_value ? c.from_value : c.from_text;
    EXPECT_EQ(value_error<T>(c.text, read), want);
  }
}

}  // namespace quill::forms
