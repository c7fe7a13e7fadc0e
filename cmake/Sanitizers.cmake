# Hardened builds, each in a build folder of its own (scripts/run-tests makes build-asan):
#
#   PLINKERPAD_SANITIZE  every target of the build (libraries, programs, tests) with AddressSanitizer
#                        and UndefinedBehaviorSanitizer; a finding ends the process with an error.
#                        The tests get the sanitizers' options and suppressions (PLINKERPAD_TEST_ENV).
#   PLINKERPAD_FUZZ      the libFuzzer targets of fuzz/ (clang only); the project's code is compiled
#                        with the coverage instrumentation libFuzzer steers by.
option(PLINKERPAD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PLINKERPAD_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

# Environment every test runs with (tests/CMakeLists.txt and fuzz/CMakeLists.txt add it).
set(PLINKERPAD_TEST_ENV "")

if(PLINKERPAD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    set(suppressions "${CMAKE_CURRENT_LIST_DIR}/sanitizers")
    # Leaks are reported at a process's normal end; what the system libraries keep until then
    # (fontconfig, the Qt platform plugins, Xlib) is listed in lsan.supp.
    list(APPEND PLINKERPAD_TEST_ENV
         "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:check_initialization_order=1"
         "LSAN_OPTIONS=suppressions=${suppressions}/lsan.supp:print_suppressions=0"
         "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

if(PLINKERPAD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "PLINKERPAD_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
