#!/usr/bin/env bash
# Builds the decoder's fuzz target with clang and runs it for a bounded time
# (seconds, default 30). Any finding fails the run and leaves a crash-* file.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

if ! command -v clang++ >/dev/null ||
   ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q clang libclang-rt-14-dev
fi

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DNUVREL_FUZZ=ON -DNUVREL_TESTS=OFF >/dev/null
cmake --build "$build" --target protocol_decode_fuzz -j
corpus="$build/fuzz/corpus"
mkdir -p "$corpus"
# Frames may be as long as the cap, so inputs must be allowed past it.
"$build/fuzz/protocol_decode_fuzz" -max_total_time="$seconds" -max_len=8500 \
  -artifact_prefix="$build/fuzz/" "$corpus" fuzz/seeds
