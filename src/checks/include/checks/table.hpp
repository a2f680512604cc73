#pragma once

#include <array>

#include "runner/check.hpp"

namespace nuvrel_null_fluid::checks {

// The seventeen checks of the model, in their fixed order.
extern const std::array<runner::Entry, 17> test_functions;

}  // namespace nuvrel_null_fluid::checks
