/*
 * Pulls typed values out of JSON text one call at a time, building a tree only when capture() asks
 * for one. A call skips white space, picks or refuses a form by the next byte, and lets the
 * scanner move the cursor over it. Arrays and objects are opened by a begin call, then stepped by
 * next_element or next_key; the caller must read or skip the value in between, as stepping does
 * not pass over it. The first fault is kept with its position, and later reads return false.
 * Stepping a container that is not open panics instead.
 */
#include "common/json/messages.hpp"
#include "common/json/scan.hpp"
#include "common/json/tree.hpp"
#include "common/panic.hpp"

namespace quill::json {

using detail::Number;
using detail::Syntax;

struct TextReader::State {
  explicit State(std::string_view text) : sc(text) {}

  // Holds the one cursor the helpers share. Its depth is raised by enter(), while `open` below is
  // raised by push(), so closing a container has to lower both.
  detail::Scanner sc;
  // Per open container: whether it is an object, and whether no element or key was read yet.
  bool is_object[kMaxDepth + 1] = {};
  bool first[kMaxDepth + 1] = {};
  int open = 0;
  // Kept apart from sc.failed because a content fault, such as a number out of range, sets only
  // this flag while the scanner itself has met no bad syntax.
  bool failed = false;
  std::string error;
  std::string scratch;  // names of variants, texts for messages
  detail::TreeScratch tree;  // kept from one capture to the next

  // Turns the scanner's recorded fault into the reader's error. The position comes from sc.at,
  // where the fault was found, which need not be where the cursor stands now.
  bool syntax() {
    if (!failed) {
      failed = true;
      error = sc.message + detail::position_suffix(sc.begin, sc.at);
    }
    return false;
  }
  bool syntax(Syntax code, const char* where) {
    sc.fail(code, where);
    return syntax();
  }
  // For well-formed text with an unwanted meaning. The position is the cursor's, so after a
  // consumed scalar it points just behind that scalar.
  bool content(std::string_view message) {
    if (!failed) {
      failed = true;
      error.assign(message);
      error += detail::position_suffix(sc.begin, sc.p);
    }
    return false;
  }
  // White space, then a value must follow.
  bool at_value() {
    sc.skip_ws();
    if (sc.p == sc.end) return syntax(Syntax::EofValue, sc.end);
    return true;
  }
  // Reads *sc.p without a bounds check, so at_value() must have succeeded first.
  bool is_number_start() const { return *sc.p == '-' || detail::is_digit(*sc.p); }
  // Scans the next value as a number for a field of type `type`; anything else is refused.
  bool take_number(Number& n, std::string_view type) {
    if (failed || !at_value()) return false;
    if (!is_number_start()) return invalid_type(type);
    if (!sc.number(n)) return syntax();
    return true;
  }

  // Slot open - 1 describes the innermost container. The index stays in range because enter()
  // refuses a depth beyond kMaxDepth before push() runs.
  void push(bool object) {
    is_object[open] = object;
    first[open] = true;
    ++open;
  }
  void pop() {
    --open;
    --sc.depth;
  }
  bool open_container(bool object) {
    if (!sc.enter()) return syntax();
    push(object);
    return true;
  }

  // What the next value is, for a message; consumes a scalar, stops at a container's bracket.
  bool found(std::string& out) {
    // The scalar is fully scanned, not just recognised by its first byte, so a malformed one is
    // reported as a syntax fault. With a string expected, "nul" gives the syntax error and not a
    // type mismatch.
    if (!at_value()) return false;
    switch (*sc.p) {
      case '"': {
        std::string_view text;
        if (!sc.string_view(text, scratch)) return syntax();
        out = detail::found_string(text);
        return true;
      }
      case 'n':
        if (!sc.ident("null")) return syntax();
        out = detail::kFoundNull;
        return true;
      case 't':
        if (!sc.ident("true")) return syntax();
        out = detail::found_bool(true);
        return true;
      case 'f':
        if (!sc.ident("false")) return syntax();
        out = detail::found_bool(false);
        return true;
      case '[': out = detail::kFoundSequence; return true;
      case '{': out = detail::kFoundMap; return true;
      default: {
        if (!is_number_start()) return syntax(Syntax::ExpectedValue, sc.p);
        Number n;
        if (!sc.number(n)) return syntax();
        switch (n.kind) {
          case Number::Kind::Int: out = detail::found_int(n.i); break;
          case Number::Kind::UInt: out = detail::found_uint(n.u); break;
          case Number::Kind::Real: out = detail::found_real(n.d); break;
        }
        return true;
      }
    }
  }

  bool invalid_type(std::string_view expected) {
    std::string what;
    // False here means found() has already recorded a syntax fault, which takes the place of the
    // type message.
    if (!found(what)) return false;
    return content(detail::invalid_type(what, expected));
  }
};

TextReader::TextReader(std::string_view text) : s_(std::make_unique<State>(text)) {}
TextReader::~TextReader() = default;

bool TextReader::finish() {
  State& s = *s_;
  // Tested before the open check because a failed read can leave containers open, and that must
  // give false, not a panic.
  if (s.failed) return false;
  if (s.open != 0) panic("json: document finished inside an open array or object");
  s.sc.skip_ws();
  if (s.sc.p != s.sc.end) return s.syntax(Syntax::TrailingCharacters, s.sc.p);
  return true;
}

// Judges by the first byte alone and leaves the cursor on it, so "txt" peeks as Bool and fails
// only when read.
bool TextReader::peek(Next& next) {
  State& s = *s_;
  if (s.failed || !s.at_value()) return false;
  switch (*s.sc.p) {
    case 'n': next = Next::Null; return true;
    case 't': case 'f': next = Next::Bool; return true;
    case '"': next = Next::String; return true;
    case '[': next = Next::Array; return true;
    case '{': next = Next::Object; return true;
    default:
      if (!s.is_number_start()) return s.syntax(Syntax::ExpectedValue, s.sc.p);
      next = Next::Number;
      return true;
  }
}

bool TextReader::read_null(std::string_view expected) {
  State& s = *s_;
  if (s.failed || !s.at_value()) return false;
  if (*s.sc.p != 'n') return s.invalid_type(expected);
  return s.sc.ident("null") || s.syntax();
}

// For optional values: when something other than null follows, the cursor stays on it and the
// caller goes on to read it.
bool TextReader::take_null(bool& was_null) {
  State& s = *s_;
  if (s.failed || !s.at_value()) return false;
  was_null = *s.sc.p == 'n';
  if (!was_null) return true;
  return s.sc.ident("null") || s.syntax();
}

bool TextReader::read_bool(bool& out) {
  State& s = *s_;
  if (s.failed || !s.at_value()) return false;
  if (*s.sc.p == 't') {
    out = true;
    return s.sc.ident("true") || s.syntax();
  }
  if (*s.sc.p == 'f') {
    out = false;
    return s.sc.ident("false") || s.syntax();
  }
  return s.invalid_type("a boolean");
}

bool TextReader::read_int(std::int64_t& out, std::int64_t lo, std::int64_t hi, std::string_view type) {
  State& s = *s_;
  Number n;
  if (!s.take_number(n, type)) return false;
  switch (n.kind) {
    case Number::Kind::Int:
      if (n.i < lo || n.i > hi) return s.content(detail::invalid_value(detail::found_int(n.i), type));
      out = n.i;
      return true;
    // No upper bound can admit this kind: UInt is used only for numbers above the signed 64-bit
    // maximum. A Real is refused as a wrong type, even where its value is whole, as in 2.0.
    case Number::Kind::UInt: return s.content(detail::invalid_value(detail::found_uint(n.u), type));
    case Number::Kind::Real: return s.content(detail::invalid_type(detail::found_real(n.d), type));
  }
  return false;
}

bool TextReader::read_uint(std::uint64_t& out, std::uint64_t hi, std::string_view type) {
  State& s = *s_;
  Number n;
  if (!s.take_number(n, type)) return false;
  switch (n.kind) {
    case Number::Kind::Int:
      // The sign is tested before the cast, since -1 would turn into the largest 64-bit number.
      // With hi = 255, both 300 and -1 are reported as invalid values.
      if (n.i < 0 || static_cast<std::uint64_t>(n.i) > hi) {
        return s.content(detail::invalid_value(detail::found_int(n.i), type));
      }
      out = static_cast<std::uint64_t>(n.i);
      return true;
    case Number::Kind::UInt:
      if (n.u > hi) return s.content(detail::invalid_value(detail::found_uint(n.u), type));
      out = n.u;
      return true;
    case Number::Kind::Real: return s.content(detail::invalid_type(detail::found_real(n.d), type));
  }
  return false;
}

bool TextReader::read_real(double& out, std::string_view type) {
  State& s = *s_;
  Number n;
  if (!s.take_number(n, type)) return false;
  switch (n.kind) {
    // Integers are accepted for real fields; above 2^53 the conversion may round, so
    // 9007199254740993 becomes 9007199254740992.
    case Number::Kind::Int: out = static_cast<double>(n.i); break;
    case Number::Kind::UInt: out = static_cast<double>(n.u); break;
    case Number::Kind::Real: out = n.d; break;
  }
  return true;
}

bool TextReader::read_string(std::string& out) {
  State& s = *s_;
  if (s.failed || !s.at_value()) return false;
  if (*s.sc.p != '"') return s.invalid_type("a string");
  return s.sc.string(out) || s.syntax();
}

bool TextReader::begin_array(std::string_view expected) {
  State& s = *s_;
  if (s.failed || !s.at_value()) return false;
  if (*s.sc.p != '[') return s.invalid_type(expected);
  return s.open_container(false);
}

// For "[1,2]" the first call sees 1 and clears the first flag, the second passes the comma, and
// the third passes the bracket, pops and sets more to false. For "[]" the first call already pops.
bool TextReader::next_element(bool& more) {
  State& s = *s_;
  if (s.failed) return false;
  if (s.open == 0 || s.is_object[s.open - 1]) panic("json: next_element outside an array");
  detail::Scanner& sc = s.sc;
  sc.skip_ws();
  if (sc.p == sc.end) return s.syntax(Syntax::EofList, sc.end);
  const char c = *sc.p;
  if (s.first[s.open - 1]) {
    s.first[s.open - 1] = false;
    if (c == ']') {
      ++sc.p;
      s.pop();
      more = false;
      return true;
    }
    more = true;
    return true;
  }
  if (c == ',') {
    ++sc.p;
    sc.skip_ws();
    if (sc.p == sc.end) return s.syntax(Syntax::EofValue, sc.end);
    // Checked here so that "[1,]" is named as a trailing comma; otherwise the bracket would be met
    // by the next value read.
    if (*sc.p == ']') return s.syntax(Syntax::TrailingComma, sc.p);
    more = true;
    return true;
  }
  if (c == ']') {
    ++sc.p;
    s.pop();
    more = false;
    return true;
  }
  return s.syntax(Syntax::ExpectedCommaOrBracket, sc.p);
}

bool TextReader::fail_extra_elements() {
  State& s = *s_;
  if (s.failed) return false;
  return s.syntax(Syntax::TrailingCharacters, s.sc.p);
}

bool TextReader::begin_object(std::string_view expected) {
  State& s = *s_;
  if (s.failed || !s.at_value()) return false;
  if (*s.sc.p != '{') return s.invalid_type(expected);
  return s.open_container(true);
}

bool TextReader::next_key(bool& more, std::string& key) {
  std::string_view view;
  if (!next_key_view(more, key, view)) return false;
  // An unescaped name was written into `key` itself, and the view then points at it, so copying is
  // needed only when the view lies in the document.
  if (more && view.data() != key.data()) key.assign(view);
  return true;
}

// Leaves the cursor behind the colon, so the member's value has to be read or skipped before the
// next call. The key may point into `buffer` and is valid only until that buffer is used again.
bool TextReader::next_key_view(bool& more, std::string& buffer, std::string_view& key) {
  State& s = *s_;
  if (s.failed) return false;
  if (s.open == 0 || !s.is_object[s.open - 1]) panic("json: next_key outside an object");
  detail::Scanner& sc = s.sc;
  sc.skip_ws();
  if (sc.p == sc.end) return s.syntax(Syntax::EofObject, sc.end);
  // A first member needs no comma, so this branch falls through to the name unless the object is
  // empty; later members must pass the comma branch.
  if (s.first[s.open - 1]) {
    s.first[s.open - 1] = false;
    if (*sc.p == '}') {
      ++sc.p;
      s.pop();
      more = false;
      return true;
    }
  } else if (*sc.p == ',') {
    ++sc.p;
    sc.skip_ws();
    if (sc.p == sc.end) return s.syntax(Syntax::EofObject, sc.end);
    if (*sc.p == '}') return s.syntax(Syntax::TrailingComma, sc.p);
  } else if (*sc.p == '}') {
    ++sc.p;
    s.pop();
    more = false;
    return true;
  } else {
    return s.syntax(Syntax::ExpectedCommaOrBrace, sc.p);
  }
  if (*sc.p != '"') return s.syntax(Syntax::KeyMustBeString, sc.p);
  if (!sc.string_view(key, buffer)) return s.syntax();
  sc.skip_ws();
  if (sc.p == sc.end) return s.syntax(Syntax::EofObject, sc.end);
  if (*sc.p != ':') return s.syntax(Syntax::ExpectedColon, sc.p);
  ++sc.p;
  more = true;
  return true;
}

bool TextReader::skip_value() {
  State& s = *s_;
  if (s.failed) return false;
  return s.sc.skip_value() || s.syntax();
}

bool TextReader::capture(Value& out) {
  State& s = *s_;
  if (s.failed) return false;
  // Clears the old contents first, so a failed capture does not leave the caller's previous value
  // in place.
  out = Value{};
  if (detail::parse_tree(s.sc, out, detail::Duplicates::Refuse, s.tree)) return true;
  // A duplicate name is a content fault; the scanner keeps it with its own position.
  return s.syntax();
}

bool TextReader::read_enum(std::span<const std::string_view> names, std::size_t& index) {
  State& s = *s_;
  if (s.failed || !s.at_value()) return false;
  detail::Scanner& sc = s.sc;
  std::string_view name;
  // Compares names exactly and stores the index at once. In the object form later checks can still
  // fail, so the index counts only when read_enum returns true.
  auto match = [&]() {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name) {
        index = i;
        return true;
      }
    }
    return s.content(detail::unknown_variant(name, names));
  };
  if (*sc.p == '"') {
    if (!sc.string_view(name, s.scratch)) return s.syntax();
    return match();
  }
  if (*sc.p != '{') return s.syntax(Syntax::ExpectedValue, sc.p);
  // The one-member object form: {"name":null}.
  if (!sc.enter()) return s.syntax();
  sc.skip_ws();
  if (sc.p == sc.end) return s.syntax(Syntax::EofObject, sc.end);
  if (*sc.p == '}') {
    ++sc.p;
    return s.content(detail::kSingleKeyMap);
  }
  if (*sc.p != '"') return s.syntax(Syntax::KeyMustBeString, sc.p);
  if (!sc.string_view(name, s.scratch)) return s.syntax();
  // Looked up before the rest of the object is read, so an unknown name is reported ahead of a bad
  // payload. It also has to come before invalid_type(), which may overwrite the scratch buffer
  // that `name` points into.
  if (!match()) return false;
  sc.skip_ws();
  if (sc.p == sc.end) return s.syntax(Syntax::EofObject, sc.end);
  if (*sc.p != ':') return s.syntax(Syntax::ExpectedColon, sc.p);
  ++sc.p;
  if (!s.at_value()) return false;
  if (*sc.p != 'n') return s.invalid_type("unit");
  if (!sc.ident("null")) return s.syntax();
  sc.skip_ws();
  if (sc.p == sc.end) return s.syntax(Syntax::EofObject, sc.end);
  // A comma means a second member, which is a fault of content and not of syntax.
  if (*sc.p == ',') return s.content(detail::kSingleKeyMap);
  if (*sc.p != '}') return s.syntax(Syntax::ExpectedCommaOrBrace, sc.p);
  ++sc.p;
  // This object was entered on the scanner without push(), so only the depth is undone; pop()
  // would also lower `open` and lose the enclosing container.
  --sc.depth;
  return true;
}

bool TextReader::fail(std::string message) {
  State& s = *s_;
  if (s.failed) return false;
  return s.content(message);
}

bool TextReader::fail_invalid_type(std::string_view expected) {
  State& s = *s_;
  if (s.failed) return false;
  // Scans the next value to describe it, so call this while that value is still unread.
  return s.invalid_type(expected);
}

const std::string& TextReader::error() const { return s_->error; }

}  // namespace quill::json
