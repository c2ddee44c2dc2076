#!/usr/bin/env bash
# Runs a test program under a private Xvfb server of 800 x 600 at 24 bits.
set -uo pipefail
source "$(dirname "$0")/../programs/lib/xvfb.sh"
start_xvfb 800x600x24
trap 'kill $xvfb 2>/dev/null' EXIT
"$@"
