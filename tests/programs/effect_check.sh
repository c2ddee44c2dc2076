#!/usr/bin/env bash
# check-data on the effects of play: it names a missing or broken effect file, a picture an
# effect draws that is not there, a flight that cannot be steered and an effect that ends when
# it must last, or lasts when it must end.
set -uo pipefail
tool=$2
content=$(dirname "$tool")/content
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -f "$content/game.zxc" ] || fail "no built content in $content"

check_broken() {  # check_broken CASE EXPECTED_LINE, after preparing $work/CASE/archive
  local dir=$work/$1
  mkdir -p "$dir/dist"
  "$tool" pack "$dir/archive" "$dir/dist/game.zxc" >/dev/null || fail "pack $1"
  sed 's/$/\r/' "$repo/data/beside/GameParams.xml" >"$dir/dist/GameParams.xml"
  out=$("$tool" check-data "$dir/dist")
  [ $? -eq 1 ] || fail "$1: check-data did not fail"
  printf '%s\n' "$out" | grep -qxF -- "$2" || fail "$1: expected [$2] in: $out"
}
broken_copy() {  # broken_copy CASE: a fresh copy of the archive folder
  mkdir -p "$work/$1"
  cp -r "$content/archive" "$work/$1/archive"
}
archive() { echo "$work/$1/archive"; }

broken_copy gone && rm "$(archive gone)/efShow.xml"
check_broken gone "efShow.xml: missing, needed by the effects of play"
broken_copy broken && sed -i 's/ParticleSystems>/Systems>/g' "$(archive broken)/efSparkle.xml"
check_broken broken \
  'efSparkle.xml: [TKepParticleEffect.AnalyzeXML]: Effect "Sparkle" XML description has no <ParticleSystems> tag'
broken_copy sprite && rm "$(archive sprite)/Fireball.png"
check_broken sprite "Fireball.png: missing, needed by efFireBall.xml"
broken_copy steer && sed -i 's/FPath/Path2/g' "$(archive steer)/efMove.xml"
check_broken steer "efMove.xml: a flight without a path in a morph named FPath"
broken_copy endless && sed -i 's/<ParticleEffect Name="Flash" Lifetime="1">/<ParticleEffect Name="Flash">/' \
  "$(archive endless)/efFlash.xml"
check_broken endless "efFlash.xml: does not end within 60 s"
broken_copy ends && sed -i 's/<ParticleEffect Name="Dragon">/<ParticleEffect Name="Dragon" Lifetime="2">/' \
  "$(archive ends)/efDragon.xml"
check_broken ends "efDragon.xml: ends, but must last as long as what it shows"
echo "ok"
