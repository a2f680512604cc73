#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace test_support {

// Runs `body` with fd 2 pointed at a temporary file and returns what it wrote.
template <typename Body>
std::string captureStderr(Body&& body) {
  std::FILE* file = std::tmpfile();
  const int saved = ::dup(2);
  ::dup2(::fileno(file), 2);
  body();
  ::dup2(saved, 2);
  ::close(saved);
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

}  // namespace test_support
