#include "app/low/low.hpp"
#include "app/high/high.hpp"
