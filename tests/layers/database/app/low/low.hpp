#pragma once
#include "app/error.hpp"
#include "app/tables/rows.hpp"
