# Reads CTest's output (run with outputOnFailure) and prints, for each failed test, its result
# line, the earlier lines of its output that tell a failure (at most 8, each with the 3 after
# it), then its last lines, so that a run whose logs are gone with its machine still says why.
#   awk -v lines=30 -f tools/lib/failed_tests.awk <ctest output>
# lines: how many of the last lines of each failed test's output (30 unless set).
BEGIN { if (lines == "") lines = 30 }

function flush(   i, j, told, first) {
    if (!open) return
    print result
    first = count - lines + 1
    if (first < 1) first = 1
    # Before the last lines, the earlier ones that tell a failure, each with the three after it
    # (QtTest's actual and expected values, its location).
    for (i = 1; i < first && told < 8; ++i) {
        if (buffer[i] !~ /^PASS/ &&
            buffer[i] ~ /FAIL|[Ee]rror|Assert|[Tt]imed? ?out|[Cc]aught|wine-run:|Segmentation|Sanitizer/) {
            for (j = i; j < first && j <= i + 3; ++j) print "  " buffer[j]
            i = j - 1
            ++told
        }
    }
    if (first > 1) print "  … its last " lines " lines:"
    for (i = first; i <= count; ++i) print "  " buffer[i]
    open = 0
    count = 0
}

/\*\*\*(Failed|Timeout|Exception)|\*\*\*Not Run/ { flush(); open = 1; result = $0; next }
/^ *Start +[0-9]+: |^ *[0-9]+\/[0-9]+ Test +#|^[0-9]+% tests passed/ { flush(); next }
open { buffer[++count] = $0 }
END { flush() }
