#pragma once
#include "app/error.hpp"
