#include "trace.hpp"

#include <backtrace.h>
#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "output.hpp"
#include "safe_line.hpp"

namespace runner::trace {
namespace {

// Missing debug information is no error worth a line: the frame falls back
// to its symbol or its address.
void ignoreError(void*, const char*, int) {}

// Made at the first trace, never at start-up: reading debug information is
// costly and most runs never need it. libbacktrace takes its memory from
// mmap, so making it inside the fault handler is safe too.
backtrace_state* state() {
  static constinit std::atomic<backtrace_state*> shared{nullptr};
  if (backtrace_state* made = shared.load(std::memory_order_acquire)) return made;
  backtrace_state* ours = backtrace_create_state(nullptr, /*threaded=*/1, ignoreError, nullptr);
  backtrace_state* theirs = nullptr;
  // Two threads tracing at once: the loser's state is left unused.
  if (!shared.compare_exchange_strong(theirs, ours, std::memory_order_acq_rel)) return theirs;
  return ours;
}

// getenv is not on the async-signal-safe list; a plain scan of environ is.
const char* envValue(std::string_view name) {
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=')
      return *entry + name.size() + 1;
  }
  return nullptr;
}

struct Frame {
  SafeLine& out;
  bool color;
  bool demangle;
  bool known = false;
};

void putFunction(Frame& frame, const char* name) {
  char* demangled = nullptr;
  if (frame.demangle && std::strncmp(name, "_Z", 2) == 0) {
    int status = 0;
    demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  }
  if (frame.color) frame.out.put("\x1b[1m");
  frame.out.put(demangled != nullptr ? demangled : name);
  if (frame.color) frame.out.put("\x1b[0m");
  std::free(demangled);
}

// "    at {function} ({file}:{line})", or "    at {function} (0x{pc})" when
// the file is unknown, as without debug information.
void putFrame(Frame& frame, const char* function, const char* file, int line, std::uintptr_t pc) {
  frame.known = true;
  frame.out.put("    at ");
  putFunction(frame, function);
  frame.out.put(" (");
  if (file != nullptr) {
    frame.out.put(file);
    frame.out.put(":");
    frame.out.putDecimal(static_cast<std::uint64_t>(line < 0 ? 0 : line));
  } else {
    frame.out.putHex(pc);
  }
  frame.out.put(")\n");
  frame.out.flush();
}

// Once per function at the address: inlined calls come first. Without debug
// information libbacktrace still calls this, with the symbol and no file.
int onLine(void* data, std::uintptr_t pc, const char* file, int line, const char* function) {
  if (function != nullptr) putFrame(*static_cast<Frame*>(data), function, file, line, pc);
  return 0;
}

void onSymbol(void* data, std::uintptr_t pc, const char* symbol, std::uintptr_t, std::uintptr_t) {
  if (symbol != nullptr) putFrame(*static_cast<Frame*>(data), symbol, nullptr, 0, pc);
}

struct Collected {
  std::uintptr_t pcs[max_frames + 8];
  int count = 0;
};

int onPc(void* data, std::uintptr_t pc) {
  Collected& collected = *static_cast<Collected*>(data);
  // The unwinder ends below _start with a zero return address.
  if (pc == 0 || pc == ~std::uintptr_t{0}) return 1;
  collected.pcs[collected.count++] = pc;
  return collected.count == static_cast<int>(std::size(collected.pcs)) ? 1 : 0;
}

}  // namespace

[[gnu::noinline]] void writeStackTrace(const Options& options) {
  const bool color =
      chooseColor(::isatty(STDERR_FILENO) == 1, envValue("NO_COLOR"), envValue("CLICOLOR_FORCE"));
  SafeLine out;
  out.put("stack trace:\n");
  out.flush();
  backtrace_state* const traces = state();
  if (traces == nullptr) return;

  Collected collected;
  backtrace_simple(traces, 0, onPc, ignoreError, &collected);
  // Frame 0 is this function; a fault starts further up, past the handler
  // and the kernel's signal frame.
  int first = collected.count > 1 ? 1 : 0;
  if (options.from_pc != 0) {
    for (int i = 0; i < collected.count; ++i) {
      if (collected.pcs[i] == options.from_pc) {
        first = i;
        break;
      }
    }
  }
  const int last = std::min(collected.count, first + max_frames);
  for (int i = first; i < last; ++i) {
    Frame frame{out, color, options.demangle};
    backtrace_pcinfo(traces, collected.pcs[i], onLine, ignoreError, &frame);
    if (!frame.known) backtrace_syminfo(traces, collected.pcs[i], onSymbol, ignoreError, &frame);
    if (!frame.known) {
      out.put("    at ");
      out.putHex(collected.pcs[i]);
      out.put("\n");
      out.flush();
    }
  }
  if (last < collected.count || collected.count == static_cast<int>(std::size(collected.pcs))) {
    out.put("    ...\n");
    out.flush();
  }
}

}  // namespace runner::trace
