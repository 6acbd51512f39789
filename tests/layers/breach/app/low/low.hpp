#pragma once
#include "app/session.hpp"
