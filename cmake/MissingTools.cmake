# plinkerpad_missing_test(<test name> <label> <what is missing> <how to get it>): stands in for a test
# whose program is not installed. Run by CTest it says what is missing; it is then counted as
# skipped, and in CI (CI=true) as failed, so that a test level that ran nothing never looks green.
function(plinkerpad_missing_test name label what hint)
    add_test(NAME ${name}
             COMMAND sh -c [[echo "$0 is not installed, so this test did not run ($1)"; [ "${CI:-}" = true ] && exit 1; exit 77]]
                     "${what}" "${hint}")
    set_tests_properties(${name} PROPERTIES LABELS ${label} SKIP_RETURN_CODE 77)
endfunction()
