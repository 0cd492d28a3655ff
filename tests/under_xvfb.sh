#!/usr/bin/env bash
# Runs a command with a virtual X server of its own as DISPLAY; its status is the command's.
# Usage: under_xvfb.sh COMMAND [ARGUMENT...]
set -uo pipefail
source "$(dirname "$0")/xvfb_support.sh"
start_xvfb 640x480
"$@"
