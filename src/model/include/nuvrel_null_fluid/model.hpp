#pragma once

// The whole model: plain records of doubles and closed-form formulas.
#include "nuvrel_null_fluid/config.hpp"
#include "nuvrel_null_fluid/density.hpp"
