#pragma once

namespace runner {

// SIGSEGV, SIGILL, SIGBUS and SIGFPE: print the fault and a stack trace on
// stderr, then die by the same signal. Installed once, on a static alternate
// stack, so a check that overflows its stack is still reported, and
// unblocked, whatever mask the parent handed down. SIGABRT is left alone:
// the panic path has printed its own trace before it, and abort() unblocks
// it itself.
void installFaultHandlers();

}  // namespace runner
