#!/bin/sh
# Runs one fuzz target for FUZZ_SECONDS (20 when unset) from its seed corpus.
# New inputs and any crashing one go to the work folder in the build tree,
# never into the repository's corpus.
set -eu
fuzzer=$1
seeds=$2
work=$3
mkdir -p "$work/corpus"
exec "$fuzzer" -max_total_time="${FUZZ_SECONDS:-20}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" "$seeds"
