#!/bin/sh
# The graphics demo draws its pages into plenx_demo.ps (one PNG per page,
# plenx_demo-<page>.png, with Ghostscript installed).
set -e
. "$EXAMPLES/demo_lib.sh"
run_logged plenx_demo.log plenx_demo
report_ps plenx_demo plenx_demo.ps plenx_demo.log
