# Sourced by the program tests: a data folder holding the game's archive in its shipped form
# (the build's content/game.zxc with its pictures packed as the game ships them), with the
# parameters beside it.
# Needs $tool (starweave-tool) and $work (the test's scratch folder); exports the folder.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
mkdir -p "$work/data"
"$tool" pack-pictures "$(dirname "$tool")/content/game.zxc" "$work/data/game.zxc" >/dev/null
sed 's/$/\r/' "$repo_root/data/beside/GameParams.xml" >"$work/data/GameParams.xml"
export STARWEAVE_DATA_DIR="$work/data"
