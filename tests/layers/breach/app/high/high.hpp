#pragma once
#include "app/low/low.hpp"
#include "app/tables/game.hpp"
