#!/usr/bin/env bash
# Every include points down the layers: app -> shell -> gameplay drawing -> gameplay rules ->
# engine (ui, fx -> media -> data -> core) -> platform interfaces. A folder may include itself
# and the folders listed for it, nothing else.
set -uo pipefail
src=$(cd "$(dirname "$0")/../../src" && pwd)

declare -A allowed=(
  [app]="app shell gameplay gameplay/drawing engine/ui engine/fx engine/media engine/data engine/core platform platform/sdl"
  [shell]="shell gameplay gameplay/drawing engine/ui engine/fx engine/media engine/data engine/core platform"
  [gameplay/drawing]="gameplay/drawing gameplay engine/fx engine/media engine/data engine/core platform"
  [gameplay]="gameplay engine/fx engine/data engine/core platform"
  [engine/ui]="engine/ui engine/fx engine/media engine/data engine/core platform"
  [engine/fx]="engine/fx engine/data engine/core"
  [engine/media]="engine/media engine/data engine/core platform"
  [engine/data]="engine/data engine/core platform"
  [engine/core]="engine/core"
  [platform]="platform engine/core"
  [platform/sdl]="platform/sdl platform engine/core"
)

# The folder of an included path, or of a source file below src/.
folder_of() {
  case $1 in
    gameplay/drawing/*) echo gameplay/drawing ;;
    platform/sdl/*) echo platform/sdl ;;
    engine/*/*) echo "${1%%/*}/$(echo "$1" | cut -d/ -f2)" ;;
    */*) echo "${1%%/*}" ;;
  esac
}

bad=0
while IFS= read -r file; do
  relative=${file#"$src"/}
  from=$(folder_of "$relative")
  if [ -z "${allowed[$from]+x}" ]; then
    echo "FAIL: $relative lies in a folder without a layer ($from)" >&2
    bad=1
    continue
  fi
  while IFS= read -r included; do
    to=$(folder_of "$included")
    [ -n "$to" ] || continue
    case " ${allowed[$from]} " in
      *" $to "*) ;;
      *) echo "FAIL: $relative includes $included: $from may not reach $to" >&2; bad=1 ;;
    esac
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -name '*.h' -o -name '*.cpp')
exit $bad
