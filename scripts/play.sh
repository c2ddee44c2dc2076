#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DSTARWEAVE_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target dist -j "$(nproc)"
exec "$root/build/release/dist/starweave" "$@"
