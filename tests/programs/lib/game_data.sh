# Sourced by the program tests: a data folder holding the game's archive, packed from data/.
# Needs $tool (starweave-tool) and $work (the test's scratch folder); exports the folder.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
mkdir -p "$work/data"
"$tool" pack "$repo_root/data/archive" "$work/data/game.zxc" >/dev/null
export STARWEAVE_DATA_DIR="$work/data"
