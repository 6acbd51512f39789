#include "app/session.hpp"

namespace quill::app {

void roll_back_open_transaction(db::Connection& c) {
  if (c && c.in_transaction()) (void)c.exec("ROLLBACK");
}

}  // namespace quill::app
