#pragma once
#include "app/db/wrap.hpp"
