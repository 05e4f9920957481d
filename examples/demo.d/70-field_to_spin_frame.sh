#!/bin/sh
# field_to_spin_frame rotates the FGM field of a CEF file from GSE into the
# spin frame SR2. The sample and its header include file are copied into the
# demo's directory and converted there: the concatenated copy and the
# _sr2.cef file land beside them, never in examples/.
set -e
cp "$EXAMPLES/C1_CP_FGM_5VPS__20010201.cef" "$EXAMPLES/C1_CH_FGM_5VPS.ceh" .
"$BIN/field_to_spin_frame" > field_to_spin_frame.log <<EOF2
C1_CP_FGM_5VPS__20010201.cef
102.49,  -63.95
EOF2
out=concatenated_C1_CP_FGM_5VPS__20010201_sr2.cef
head -n 12 "$out"
echo "..."
sed -n '/^DATA_UNTIL/,$p' "$out" | head -n 4
echo "records in $out: $(sed -n '/^DATA_UNTIL/,$p' "$out" | tail -n +2 | wc -l)"
