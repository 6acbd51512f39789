#include "app/tables/rows.hpp"

#include <sqlite3.h>
