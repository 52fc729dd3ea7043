#!/usr/bin/env bash
# check_includes.sh ROOT FOLDER LAYER,LAYER,... STAMP: fails when a file in ROOT/FOLDER includes from any other layer
# of ROOT, by quotes or angle brackets, however the directive is spaced.
set -u
root=$1 folder=$2 allowed=$3 stamp=$4
layers=$(find "$root" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | paste -sd'|')
directive='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
if grep -rsnE "$directive($layers)/" "$root/$folder" --include='*.h' --include='*.cpp' |
    grep -vE ":[0-9]+:${directive#^}(${allowed//,/|})/" >&2; then
    echo "error: these includes reach outside the layers that $root/$folder may use (see src/CMakeLists.txt)" >&2
    exit 1
fi
touch "$stamp"
