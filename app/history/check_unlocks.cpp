#include "app/history/check_unlocks.hpp"

namespace quill::app {

// No achievement is defined yet, so nothing unlocks; the callers already make the call so
// that defining one is the only change.
void check_unlocks(OpenSave&) {}

}  // namespace quill::app
