# Reads CTest's output (run with outputOnFailure) and prints each failed test's result line and the
# first lines of what it printed, so that a run whose logs are gone with its machine still says why.
#   awk -v lines=60 -f tools/lib/failed_tests.awk <ctest output>
BEGIN { if (lines == "") lines = 60 }
/\*\*\*(Failed|Timeout|Exception)|\*\*\*Not Run/ { show = 1; shown = 0; print; next }
/^ *Start +[0-9]+: |^ *[0-9]+\/[0-9]+ Test +#|^[0-9]+% tests passed/ { show = 0 }
show && shown++ < lines
