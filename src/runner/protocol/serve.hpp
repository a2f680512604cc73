#pragma once

#include <sys/types.h>

#include <optional>

#include "runner/check.hpp"

namespace runner::protocol {

// What the system says of a descriptor's file, as far as telling two apart
// goes: fstat's device and inode, and for a terminal the device behind it
// (TIOCGDEV), which /dev/tty shares with the /dev/pts/N it stands for.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::optional<unsigned> terminal;
};

// One file by two descriptors: the same device and inode, or two terminals
// with the same device behind them.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// Serves `table` to a build tool over stdin/stdout; returns the exit status.
int serve(Table table);

}  // namespace runner::protocol
