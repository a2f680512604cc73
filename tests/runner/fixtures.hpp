#pragma once

#include <string_view>

#include "runner/check.hpp"

namespace fixtures {

// The fixture table of that name; an empty table for an unknown name.
runner::Table find(std::string_view name);

}  // namespace fixtures
