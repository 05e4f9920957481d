#!/bin/sh
# field_to_spin_frame rotates the FGM field of a CEF file from GSE into the
# spin frame SR2. The sample and its header include file are copied into the
# demo's directory and converted there: the concatenated copy and the
# _sr2.cef file land beside them, never in examples/.
set -e
. "$EXAMPLES/demo_lib.sh"
cp "$EXAMPLES/C1_CP_FGM_5VPS__20010201.cef" "$EXAMPLES/C1_CH_FGM_5VPS.ceh" .
run_logged field_to_spin_frame.log field_to_spin_frame <<EOF2
C1_CP_FGM_5VPS__20010201.cef
102.49,  -63.95
EOF2
report_cef field_to_spin_frame concatenated_C1_CP_FGM_5VPS__20010201_sr2.cef field_to_spin_frame.log
