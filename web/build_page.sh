#!/bin/sh
# Builds the page (the design core in WebAssembly and its static files) into
# the folder given, configuring it with Debian's emscripten the first time.
# emscripten's link step runs Debian's node-acorn, which the installed Node.js
# finds through NODE_PATH; emscripten keeps its own frozen cache of system
# libraries. Run by `make web` and by the test build's orvanta_page target.
# Usage: build_page.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir=$1
build_dir=$2
export NODE_PATH=/usr/share/nodejs
if [ ! -f "$build_dir/build.ninja" ]; then
    emcmake cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
exec cmake --build "$build_dir"
