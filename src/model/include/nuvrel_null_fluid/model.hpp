#pragma once

// The whole model: plain records of doubles and closed-form formulas.
// Every query and operation that computes or compares a double is compiled
// in the library, never inline here, so no caller's flags (-ffast-math, a
// reciprocal for a constant divisor, -ffinite-math-only) change its result;
// the headers define constants only.
#include "nuvrel_null_fluid/black_mirror.hpp"
#include "nuvrel_null_fluid/circle_point.hpp"
#include "nuvrel_null_fluid/classification.hpp"
#include "nuvrel_null_fluid/config.hpp"
#include "nuvrel_null_fluid/density.hpp"
#include "nuvrel_null_fluid/immersion.hpp"
#include "nuvrel_null_fluid/operational_time.hpp"
#include "nuvrel_null_fluid/projective_optics.hpp"
#include "nuvrel_null_fluid/zone.hpp"
