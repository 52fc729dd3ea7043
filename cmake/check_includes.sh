#!/usr/bin/env bash
# check_includes.sh FOLDER LAYER,LAYER,... STAMP: fails when a file in FOLDER includes from any other layer.
set -u
if grep -rsnE '^#include "' "$1" --include='*.h' --include='*.cpp' | grep -vE "#include \"(${2//,/|})/" >&2; then
    echo "error: these includes reach outside the layers that $1 may use (see src/CMakeLists.txt)" >&2
    exit 1
fi
touch "$3"
