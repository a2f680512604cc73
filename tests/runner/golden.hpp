#pragma once

// Running the fixture executable and normalising what it writes, for the
// tests that watch the runner from outside.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "child.hpp"

namespace golden {

using Env = std::vector<std::pair<std::string, std::optional<std::string>>>;

// RUNNER_FIXTURE=`fixture` with `args`, in an environment cleared of
// everything the runner reads, then changed by `env`, with
// `blocked_signals` blocked as a parent's mask.
inline test_support::ChildSpec spec(std::string_view fixture, const std::vector<std::string>& args,
                                    const Env& env = {}, std::string stdin_data = {},
                                    test_support::Stderr stderr_to = test_support::Stderr::captured,
                                    std::optional<int> extra_fd = std::nullopt,
                                    std::vector<int> blocked_signals = {}) {
  test_support::ChildSpec spec{.argv = {RUNNER_FIXTURE_EXE},
                               .env = {{"RUNNER_FIXTURE", std::string(fixture)},
                                       {"TERM", std::nullopt},
                                       {"NO_COLOR", std::nullopt},
                                       {"CLICOLOR_FORCE", std::nullopt},
                                       {"NUVREL_NULL_FLUID_PROGRESS_FD", std::nullopt}},
                               .stdin_data = std::move(stdin_data),
                               .stderr_to = stderr_to,
                               .extra_fd = extra_fd,
                               .blocked_signals = std::move(blocked_signals)};
  spec.argv.insert(spec.argv.end(), args.begin(), args.end());
  spec.env.insert(spec.env.end(), env.begin(), env.end());
  return spec;
}

// Runs that and waits for it.
inline test_support::ChildResult run(std::string_view fixture, const std::vector<std::string>& args,
                                     const Env& env = {}, std::string stdin_data = {},
                                     test_support::Stderr stderr_to = test_support::Stderr::captured,
                                     std::optional<int> extra_fd = std::nullopt,
                                     std::vector<int> blocked_signals = {}) {
  return test_support::runChild(
      spec(fixture, args, env, std::move(stdin_data), stderr_to, extra_fd, std::move(blocked_signals)));
}

// One redraw of the progress line: back to the line's start, the text, and
// a clear to its end. An erase is the same with no text.
inline const std::regex progress_redraws{"(\r[^\r\n\x1b]+\x1b\\[K)+\r\x1b\\[K"};
inline const std::regex one_redraw{"\r[^\r\n\x1b]+\x1b\\[K"};

// A frame line in one of the three forms a trace promises: a name (bold, or
// not) and where it is, "file:line" or the address, or the address alone.
// libbacktrace's "??" for what it does not know is none of them.
inline bool isFrame(std::string_view line) {
  static const std::regex forms{
      "    at ((\x1b\\[1m[^\x1b\n]+\x1b\\[0m|[^\x1b\n]+) \\(([^()\n]+:[0-9]+|0x[0-9a-f]+)\\)|0x[0-9a-f]+)\n"};
  return line.find("??") == std::string_view::npos && std::regex_match(line.begin(), line.end(), forms);
}

// A stack trace's frames as the tests keep them: the first frame, where the
// trace must start, with its place replaced, since that varies by build;
// then how many follow, and the closing "    ..." of a trace that was cut.
// The count shows only in a cut trace: elsewhere it varies by build too.
// A line that is in none of the three forms is kept, marked, to fail the
// row.
inline std::string collapseFrames(const std::vector<std::string_view>& frames, bool cut) {
  std::string text;
  for (const std::string_view frame : frames) {
    if (!isFrame(frame)) text.append("{not a frame} ").append(frame);
  }
  if (frames.empty()) return text;
  static const std::regex place{" \\(([^()\n]+:[0-9]+|0x[0-9a-f]+)\\)\n$"};
  text += std::regex_replace(std::string(frames.front()), place, " {where}\n");
  if (cut) {
    text += "    at {" + std::to_string(frames.size() - 1) + " more frames}\n    ...\n";
  } else if (frames.size() > 1) {
    text += "    at {frames}\n";
  }
  return text;
}

// Replaces what varies between runs: the progress line's redraws, each run
// of them followed by its erase (a redraw never erased is left to show),
// thread ids, addresses above the lowest page (code and mappings; a null
// address stays), and a stack trace's frames, as collapseFrames says.
inline std::string normalise(const std::string& raw) {
  std::string text = std::regex_replace(raw, progress_redraws, "");
  std::string collapsed;
  std::vector<std::string_view> frames;
  bool cut = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + start, end - start);
    start = end;
    if (line.starts_with("    at ") && !cut) {
      frames.push_back(line);
      continue;
    }
    if (line == "    ...\n" && !frames.empty() && !cut) {
      cut = true;
      continue;
    }
    if (!frames.empty()) collapsed += collapseFrames(frames, cut);
    frames.clear();
    cut = false;
    collapsed += line;
  }
  if (!frames.empty()) collapsed += collapseFrames(frames, cut);
  collapsed = std::regex_replace(collapsed, std::regex{"thread [0-9]+ "}, "thread {tid} ");
  return std::regex_replace(collapsed, std::regex{"0x[0-9a-f]{5,}"}, "0x{addr}");
}

enum class Progress {
  any,    // a run too quick to say
  drawn,  // at least one redraw
  none,   // not a byte of it
  // At least one redraw, and every one cut to the 80 columns of the terminal
  // that is stderr less one, so that its erase clears it.
  cut_to_stderr_width,
  // At least one redraw, and each ends with its clear to the end of the line.
  every_redraw_cleared,
};

inline void expectProgress(const std::string& raw, Progress progress) {
  switch (progress) {
    case Progress::any:
      break;
    case Progress::drawn:
      EXPECT_TRUE(std::regex_search(raw, one_redraw)) << raw;
      break;
    case Progress::none:
      EXPECT_EQ(raw.find('\r'), std::string::npos) << raw;
      EXPECT_EQ(raw.find("\x1b[K"), std::string::npos) << raw;
      break;
    case Progress::cut_to_stderr_width:
      EXPECT_TRUE(std::regex_search(raw, one_redraw)) << raw;
      for (auto redraw = std::sregex_iterator(raw.begin(), raw.end(), one_redraw);
           redraw != std::sregex_iterator(); ++redraw) {
        // "\r", the text, "\x1b[K"; the rows' names are ASCII, a byte a column.
        EXPECT_EQ(redraw->length(), 1 + 79 + 3) << redraw->str();
      }
      break;
    case Progress::every_redraw_cleared: {
      EXPECT_TRUE(std::regex_search(raw, one_redraw)) << raw;
      const auto count = [&](std::string_view piece) {
        std::size_t n = 0;
        for (std::size_t at = raw.find(piece); at != std::string::npos; at = raw.find(piece, at + 1)) ++n;
        return n;
      };
      // A redraw and an erase each start with "\r" and end with the clear.
      EXPECT_EQ(count("\r"), count("\x1b[K")) << raw;
      break;
    }
  }
}

}  // namespace golden
