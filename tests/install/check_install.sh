#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and builds a tiny consumer
# of the model package against it twice: plainly, and with flags that would
# change the model's arithmetic were any of it compiled in the consumer.
set -euo pipefail
build_dir=$1 source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for f in bin/nuvrel_null_fluid_checks include/nuvrel_null_fluid/model.hpp \
         lib/cmake/nuvrel_null_fluid/nuvrel_null_fluidConfig.cmake; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
ls "$work/prefix"/lib*/libnuvrel_null_fluid.* >/dev/null

# The consumer uses the compiler that built the package.
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
consumer() {  # name, compiler flags
  cmake -S "$source_dir/tests/install/consumer" -B "$work/$1" -DCMAKE_PREFIX_PATH="$work/prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$2" >/dev/null
  cmake --build "$work/$1" >/dev/null
  # The package hands its users no flag: its arithmetic is all in the library.
  ! grep -q -- '-ffp-contract' "$work/$1/compile_commands.json" \
    || { echo "the package put -ffp-contract on its consumer's command line"; exit 1; }
  "$work/$1/app" >"$work/$1.out" || { echo "consumer ($1) got a wrong density"; exit 1; }
}
consumer plain ""
consumer fast "-O3 -march=native -ffast-math"
if ! diff "$work/plain.out" "$work/fast.out"; then
  echo "the model's values changed with the consumer's flags (< plain, > -O3 -march=native -ffast-math)"
  exit 1
fi
echo "consumer ok: $(wc -l <"$work/plain.out") values alike under both flag sets"
