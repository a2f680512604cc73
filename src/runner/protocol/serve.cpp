#include "serve.hpp"

#include "runner/panic.hpp"

namespace runner::protocol {

int serve(Table) { panic("build-tool mode is not available yet"); }

}  // namespace runner::protocol
