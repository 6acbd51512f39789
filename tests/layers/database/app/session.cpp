#include "app/session.hpp"

#include <sqlite3.h>
