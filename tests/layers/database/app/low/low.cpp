#include "app/low/low.hpp"
