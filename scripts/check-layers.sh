#!/usr/bin/env bash
# check-layers.sh BUILD_DIR: fails when a library needs a symbol of a library above it, which the
# one-way dependencies forbid (lumora_core must need nothing of video, scene, GUI or collada,
# video nothing of scene or GUI, scene nothing of GUI; brix and memory nothing of the engine).
set -euo pipefail
build=${1:-build/normal}

# needs LIBRARY PATTERN: the symbols the archive uses, does not define itself, and names by PATTERN.
needs() {
  local archive="$build/lib$1.a"
  [[ -f "$archive" ]] || { echo "layering: $archive is missing" >&2; exit 1; }
  comm -23 <(nm -C --undefined-only "$archive" | sed -E 's/^ *U //' | sort -u) \
           <(nm -C --defined-only "$archive" | sed -E 's/^[0-9a-f]+ [A-Za-z] //' | sort -u) |
    grep -E "$2" || true
}

failed=0
check() {
  local library=$1 pattern=$2 found
  found=$(needs "$library" "$pattern")
  if [[ -n "$found" ]]; then
    echo "layering: $library needs what only a library above it has:"
    echo "$found" | head -20
    failed=1
  fi
}

check lumora_core '^lumora::(video|scene|gui|collada)::'
check lumora_video '^lumora::(scene|gui)::'
check lumora_scene '^lumora::gui::'
check brix '^(lumora|aurix|vecta)::'
check memory '^(brix|lumora|aurix|vecta)::'
[[ $failed -eq 0 ]] && echo "layering: every library needs only the ones below it"
exit $failed
