#pragma once
// Stored names of the engine's enumerations. Each enumeration specialises EnumNames with its
// names in index order; the integer form of a value is its index, so conversion both ways is
// a table look-up. Names are compared exactly: no trimming, no change of case.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace quill {

template <class E>
struct EnumNames;  // static constexpr std::array<std::string_view, N> names;

template <class E>
constexpr std::size_t enum_count() {
  return EnumNames<E>::names.size();
}

template <class E>
constexpr std::string_view enum_name(E value) {
  return EnumNames<E>::names[static_cast<std::size_t>(value)];
}

template <class E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace quill
