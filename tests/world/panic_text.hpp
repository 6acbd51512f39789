#pragma once
// The message of the panic a call raises, or "no panic".
#include <string>

#include "common/panic.hpp"

namespace quill::test {

template <class F>
std::string panic_text(F&& f) {
  try {
    f();
  } catch (const Panic& p) {
    return p.what();
  }
  return "no panic";
}

}  // namespace quill::test
