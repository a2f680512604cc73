#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and builds a tiny consumer
# of the model package against it.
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

cmake -S "$source_dir/tests/install/consumer" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build" >/dev/null
grep -q -- '-ffp-contract=off' "$work/build/compile_commands.json" \
  || { echo "consumer compiled without -ffp-contract=off"; exit 1; }
"$work/build/app"
