# Sourced by the program tests: a data folder holding the game's archive as the build made it
# from data/ (the build dir's content/game.zxc), with the parameters beside it.
# Needs $tool (starweave-tool) and $work (the test's scratch folder); exports the folder.
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
mkdir -p "$work/data"
cp "$(dirname "$tool")/content/game.zxc" "$work/data/game.zxc"
sed 's/$/\r/' "$repo_root/data/beside/GameParams.xml" >"$work/data/GameParams.xml"
export STARWEAVE_DATA_DIR="$work/data"
