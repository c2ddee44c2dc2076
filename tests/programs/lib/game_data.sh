# Sourced by the program tests: a data folder holding the game's archive in its shipped form,
# packed from data/ and its pictures packed as the game ships them.
# Needs $tool (starweave-tool) and $work (the test's scratch folder); exports the folder.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
mkdir -p "$work/data"
"$tool" pack "$repo_root/data/archive" "$work/unpacked.zxc" >/dev/null
"$tool" pack-pictures "$work/unpacked.zxc" "$work/data/game.zxc" >/dev/null
export STARWEAVE_DATA_DIR="$work/data"
