#pragma once
// A value or an error, in the shape of the standard's expected<T, E>, so that errors travel
// as values through the engine and the command layer.
#include <cassert>
#include <type_traits>
#include <utility>
#include <variant>

namespace quill {

template <class E>
struct Unexpected {
  E error;
};

template <class E>
Unexpected<std::decay_t<E>> unexpected(E&& e) {
  return Unexpected<std::decay_t<E>>{std::forward<E>(e)};
}

template <class T, class E>
class [[nodiscard]] Result {
 public:
  using value_type = T;
  using error_type = E;

  Result() requires std::is_default_constructible_v<T> : v_(std::in_place_index<0>) {}
  template <class U = T>
    requires std::is_constructible_v<T, U&&> && (!std::is_same_v<std::decay_t<U>, Result>)
  Result(U&& value) : v_(std::in_place_index<0>, std::forward<U>(value)) {}
  template <class G>
  Result(Unexpected<G> e) : v_(std::in_place_index<1>, std::move(e.error)) {}
  // The same value, or the error in the wider type, so a result passes up as it is:
  //   Result<Row, AppError> load(...) { return db::query_row<Row>(...); }
  template <class G>
    requires(!std::is_same_v<G, E>) && std::is_constructible_v<E, G&&>
  Result(Result<T, G>&& other)
      : v_(other ? std::variant<T, E>(std::in_place_index<0>, std::move(other).value())
                 : std::variant<T, E>(std::in_place_index<1>, std::move(other).error())) {}

  bool has_value() const { return v_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  T& value() & { assert(has_value()); return std::get<0>(v_); }
  const T& value() const& { assert(has_value()); return std::get<0>(v_); }
  T&& value() && { assert(has_value()); return std::get<0>(std::move(v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  E& error() & { assert(!has_value()); return std::get<1>(v_); }
  const E& error() const& { assert(!has_value()); return std::get<1>(v_); }
  E&& error() && { assert(!has_value()); return std::get<1>(std::move(v_)); }

 private:
  std::variant<T, E> v_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
 public:
  using value_type = void;
  using error_type = E;

  Result() = default;
  template <class G>
  Result(Unexpected<G> e) : err_(std::move(e.error)), ok_(false) {}
  template <class G>
    requires(!std::is_same_v<G, E>) && std::is_constructible_v<E, G&&>
  Result(Result<void, G>&& other) : ok_(other.has_value()) {
    if (!ok_) err_ = E(std::move(other).error());
  }

  bool has_value() const { return ok_; }
  explicit operator bool() const { return ok_; }
  void value() const { assert(ok_); }

  E& error() & { assert(!ok_); return err_; }
  const E& error() const& { assert(!ok_); return err_; }
  E&& error() && { assert(!ok_); return std::move(err_); }

 private:
  E err_{};
  bool ok_ = true;
};

}  // namespace quill

// Passes an error on in one line: evaluates the Result `expr`, returns its error from the
// enclosing function when it holds one, and otherwise moves its value into `decl`:
//   QUILL_TRY(auto game, load_game_row(c));
//   QUILL_TRY(const std::int64_t year, load_year(c));
// With the expression alone it only passes the error on, for a Result<void> or a value the
// caller does not need; the result is gone before the next statement, as if it were written
// `if (auto r = f(); !r) return unexpected(...)`:
//   QUILL_TRY(store_odds(c, year, played, odds));
// The enclosing function's own Result takes the error (the error types must convert). It is
// a statement of its own: never the lone body of an if or a loop. An expression alone that has
// a comma outside parentheses (a template's arguments) goes in parentheses of its own.
// Which of the two forms is meant is told by whether anything follows the first argument.
#define QUILL_TRY(first, ...)                                     \
  QUILL_TRY_SECOND(__VA_OPT__(, ) QUILL_TRY_BIND, QUILL_TRY_PASS, ) \
  (QUILL_TRY_NAME(quill_try_, __COUNTER__), first __VA_OPT__(, ) __VA_ARGS__)
#define QUILL_TRY_SECOND(a, b, ...) b
#define QUILL_TRY_NAME(a, b) QUILL_TRY_NAME_(a, b)
#define QUILL_TRY_NAME_(a, b) a##b
#define QUILL_TRY_BIND(tmp, decl, ...)                            \
  auto tmp = (__VA_ARGS__);                                       \
  if (!tmp) return ::quill::unexpected(std::move(tmp).error()); \
  decl = std::move(tmp).value()
#define QUILL_TRY_PASS(tmp, ...) \
  if (auto tmp = (__VA_ARGS__); !tmp) return ::quill::unexpected(std::move(tmp).error())
