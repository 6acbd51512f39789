/*
 * Turns JSON text into a Value tree by recursive descent. parse_tree picks a branch from the first
 * byte and hands containers to parse_array and parse_object, which call it again for their
 * contents. A single Scanner carries the cursor, the nesting depth and the error, while
 * TreeScratch lends one reusable list per depth for gathering entries. A false result ends the
 * whole parse, and parse then joins the scanner's message with its position.
 */
#include <set>
#include <tuple>

#include "common/json/messages.hpp"
#include "common/json/tree.hpp"

namespace quill::json::detail {

namespace {

// Finds members by name; small objects are searched in order, large ones through an index so
// that a document with thousands of members does not cost a quadratic search.
class MemberIndex {
 public:
  // The set stores positions, not keys or pointers, so it stays valid when the object's storage
  // moves as it grows. The object itself must stay where it is while the index lives.
  explicit MemberIndex(const Object& o) : o_(o), index_(ByName{&o}) {}

  // The position of a member named `name`, or o_.size().
  std::size_t find(std::string_view name) {
    // Up to 16 members are compared one by one. The first lookup at 17 members puts all 17 into
    // the set, and later lookups add what was appended since.
    if (o_.size() <= kLinear) {
      for (std::size_t i = 0; i < o_.size(); ++i) {
        if (o_[i].first == name) return i;
      }
      return o_.size();
    }
    while (indexed_ < o_.size()) index_.insert(indexed_++);
    // Searches with the text itself through the mixed overloads of ByName, so no member has to be
    // built for the lookup.
    const auto it = index_.find(name);
    return it == index_.end() ? o_.size() : *it;
  }

 private:
  static constexpr std::size_t kLinear = 16;
  struct ByName {
    const Object* o;
    using is_transparent = void;
    bool operator()(std::size_t a, std::size_t b) const { return (*o)[a].first < (*o)[b].first; }
    bool operator()(std::size_t a, std::string_view b) const { return std::string_view((*o)[a].first) < b; }
    bool operator()(std::string_view a, std::size_t b) const { return a < std::string_view((*o)[b].first); }
  };
  const Object& o_;
  std::set<std::size_t, ByName> index_;
  std::size_t indexed_ = 0;
};

// Callers keep the returned reference while deeper levels are parsed. The outer list is therefore
// sized for all depths at first use, since growing it later would move the inner lists and leave
// those references dangling. depth must lie in 0..kMaxDepth.
template <class T>
std::vector<T>& scratch_at(std::vector<std::vector<T>>& lists, int depth) {
  const auto d = static_cast<std::size_t>(depth);
  if (lists.size() <= d) lists.resize(static_cast<std::size_t>(kMaxDepth) + 1);
  return lists[d];
}

// Moves the gathered entries out, leaving the scratch list empty for the next container.
template <class T>
std::vector<T> take_all(std::vector<T>& gathered) {
  std::vector<T> out;
  // The result gets one allocation of the final size, while clear leaves the scratch list its
  // capacity, so the next container at this depth can fill it without allocating anew.
  out.reserve(gathered.size());
  for (T& e : gathered) out.push_back(std::move(e));
  gathered.clear();
  return out;
}

// Expects the cursor just past the '['. out is assigned once the closing bracket is found, so a
// failed array does not reach it.
bool parse_array(Scanner& sc, Value& out, Duplicates duplicates, TreeScratch& scratch) {
  sc.skip_ws();
  if (sc.p == sc.end) return sc.fail(Syntax::EofList, sc.end);
  if (*sc.p == ']') {
    ++sc.p;
    out.v = Array{};
    return true;
  }
  std::vector<Value>& arr = scratch_at(scratch.arrays, sc.depth);
  // Drops entries that a container abandoned by an error may have left at this depth.
  arr.clear();
  for (;;) {
    arr.emplace_back();
    // The element is built in place. Nested containers gather in the lists of deeper levels, so
    // arr does not grow and arr.back() stays valid during the call.
    if (!parse_tree(sc, arr.back(), duplicates, scratch)) return false;
    sc.skip_ws();
    if (sc.p == sc.end) return sc.fail(Syntax::EofList, sc.end);
    if (*sc.p == ',') {
      ++sc.p;
      sc.skip_ws();
      // After a comma a value is due, so the end of the text is reported as a missing value and
      // not as an unfinished list.
      if (sc.p == sc.end) return sc.fail(Syntax::EofValue, sc.end);
      if (*sc.p == ']') return sc.fail(Syntax::TrailingComma, sc.p);
      continue;
    }
    if (*sc.p == ']') {
      ++sc.p;
      out.v = take_all(arr);
      return true;
    }
    return sc.fail(Syntax::ExpectedCommaOrBracket, sc.p);
  }
}

// Members keep the order of their first appearance. With Merge, {"a":1,"b":2,"a":3} gives a=3
// followed by b=2; with Refuse the second "a" is an error.
bool parse_object(Scanner& sc, Value& out, Duplicates duplicates, TreeScratch& scratch) {
  sc.skip_ws();
  if (sc.p == sc.end) return sc.fail(Syntax::EofObject, sc.end);
  if (*sc.p == '}') {
    ++sc.p;
    out.v = Object{};
    return true;
  }
  Object& obj = scratch_at(scratch.objects, sc.depth);
  obj.clear();
  MemberIndex index(obj);
  std::string key;
  for (;;) {
    // Reading *sc.p is in bounds here: both the way in and the comma branch below have ruled out
    // the end of the text.
    if (*sc.p != '"') return sc.fail(Syntax::KeyMustBeString, sc.p);
    if (!sc.string(key)) return false;
    sc.skip_ws();
    if (sc.p == sc.end) return sc.fail(Syntax::EofObject, sc.end);
    if (*sc.p != ':') return sc.fail(Syntax::ExpectedColon, sc.p);
    ++sc.p;
    // The lookup comes before the append, so the index holds distinct names and a result equal to
    // obj.size() means a new member.
    const std::size_t at = index.find(key);
    if (at == obj.size()) {
      obj.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)), std::forward_as_tuple());
      // Gives the moved-from string a definite empty state before the next key is read into it.
      key = std::string();
      if (!parse_tree(sc, obj.back().second, duplicates, scratch)) return false;
    } else {
      if (duplicates == Duplicates::Refuse) return sc.fail_message(duplicate_field(key), sc.p);
      // The repeated value is parsed aside and then replaces the earlier one at its old position.
      Value later;
      if (!parse_tree(sc, later, duplicates, scratch)) return false;
      obj[at].second = std::move(later);
    }
    sc.skip_ws();
    if (sc.p == sc.end) return sc.fail(Syntax::EofObject, sc.end);
    if (*sc.p == ',') {
      ++sc.p;
      sc.skip_ws();
      if (sc.p == sc.end) return sc.fail(Syntax::EofObject, sc.end);
      if (*sc.p == '}') return sc.fail(Syntax::TrailingComma, sc.p);
      continue;
    }
    if (*sc.p == '}') {
      ++sc.p;
      out.v = take_all(obj);
      return true;
    }
    return sc.fail(Syntax::ExpectedCommaOrBrace, sc.p);
  }
}

}  // namespace

bool parse_tree(Scanner& sc, Value& out, Duplicates duplicates, TreeScratch& scratch) {
  sc.skip_ws();
  if (sc.p == sc.end) return sc.fail(Syntax::EofValue, sc.end);
  switch (*sc.p) {
    case '"': {
      std::string s;
      if (!sc.string(s)) return false;
      out.v = std::move(s);
      return true;
    }
    case 'n':
      if (!sc.ident("null")) return false;
      out.v = std::monostate{};
      return true;
    case 't':
      if (!sc.ident("true")) return false;
      out.v = true;
      return true;
    case 'f':
      if (!sc.ident("false")) return false;
      out.v = false;
      return true;
    case '[': {
      if (!sc.enter()) return false;
      if (!parse_array(sc, out, duplicates, scratch)) return false;
      // Gives back the level taken by enter, so that siblings share a depth and with it a scratch
      // list.
      --sc.depth;
      return true;
    }
    case '{': {
      if (!sc.enter()) return false;
      if (!parse_object(sc, out, duplicates, scratch)) return false;
      --sc.depth;
      return true;
    }
    default: {
      if (*sc.p != '-' && !is_digit(*sc.p)) return sc.fail(Syntax::ExpectedValue, sc.p);
      Number n;
      if (!sc.number(n)) return false;
      // Int covers all that fits a signed 64-bit integer, UInt the positive values above that, and
      // Real the rest.
      switch (n.kind) {
        case Number::Kind::Int: out.v = n.i; break;
        case Number::Kind::UInt: out.v = n.u; break;
        case Number::Kind::Real: out.v = n.d; break;
      }
      return true;
    }
  }
}

}  // namespace quill::json::detail

namespace quill::json {

Result<Value, std::string> parse(std::string_view text) {
  detail::Scanner sc(text);
  detail::TreeScratch scratch;
  Value out;
  if (!detail::parse_tree(sc, out, detail::Duplicates::Merge, scratch)) {
    return unexpected(sc.message + detail::position_suffix(sc.begin, sc.at));
  }
  sc.skip_ws();
  if (sc.p != sc.end) {
    sc.fail(detail::Syntax::TrailingCharacters, sc.p);
    return unexpected(sc.message + detail::position_suffix(sc.begin, sc.at));
  }
  return out;
}

}  // namespace quill::json
