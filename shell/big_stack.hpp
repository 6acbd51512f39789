#pragma once
// Runs a body on a thread of its own with a given stack size and waits for it.
#include "common/result.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace quill::shell {

enum class BigStackFailure { no_thread, threw };

Result<void, BigStackFailure> run_with_stack(std::size_t stack_bytes, const std::function<void()>& body);

}  // namespace quill::shell
