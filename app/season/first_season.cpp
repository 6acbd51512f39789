#include "app/season/first_season.hpp"

namespace quill::app {

Result<void, AppError> prepare_current_season(db::Connection&) { return {}; }

}  // namespace quill::app
