# Hardened builds, each in a build folder of its own (scripts/run-tests makes build-asan):
#
#   PLINKERPAD_SANITIZE  every target of the build (libraries, programs, tests) with AddressSanitizer
#                        and UndefinedBehaviorSanitizer; a finding ends the process with an error.
#                        The tests get the sanitizers' options and suppressions (PLINKERPAD_TEST_ENV).
#   PLINKERPAD_TSAN      every target with ThreadSanitizer (build-tsan, made by scripts/build-sanitized
#                        --thread): the unit and e2e levels, whose programs run the back end's event
#                        thread, the waker's thread and the signal pipe. A report fails the process
#                        that made it; every process also writes its reports to tsan/ in the build
#                        folder, which scripts/run-tests reads after the run (the programs an e2e test
#                        starts end without the test seeing their exit code).
#   PLINKERPAD_FUZZ      the libFuzzer targets of fuzz/ (clang only); the project's code is compiled
#                        with the coverage instrumentation libFuzzer steers by.
#
# and the hardening of the normal build, the one that is installed and packaged:
#
#   PLINKERPAD_BUILDFLAGS  the hardening flags of the distribution, from `dpkg-buildflags` (dpkg-dev):
#                        stack protector, _FORTIFY_SOURCE, format-string errors, read-only
#                        relocations bound at start (hardening=+all). Its optimisation and debug flags are left to the build type.
#                        AUTO (the default): on where dpkg-buildflags is found, but not in the
#                        sanitizer build or a cross build.
option(PLINKERPAD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PLINKERPAD_TSAN "Build with ThreadSanitizer" OFF)
option(PLINKERPAD_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(PLINKERPAD_TSAN AND (PLINKERPAD_SANITIZE OR PLINKERPAD_FUZZ))
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer or the fuzz targets")
endif()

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

if(PLINKERPAD_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # Every program and test links tsanclone.c (why: in the file); libraries made after this line
    # carry it too, where no program needs it from them.
    add_library(plinkerpad_tsan_clone OBJECT "${CMAKE_CURRENT_LIST_DIR}/sanitizers/tsanclone.c")
    link_libraries(plinkerpad_tsan_clone)
    set(PLINKERPAD_TSAN_REPORTS "${CMAKE_BINARY_DIR}/tsan")
    # Qt, glib and libxcb are not built with ThreadSanitizer: it sees neither their accesses nor the
    # locks by which they hand memory between their own threads (QMutex waits on a futex), so what
    # they allocate, copy and free for another thread would look like a race. The runtime leaves
    # out what such libraries do (ignore_noninstrumented_modules); the project's own accesses stay
    # watched. What is left of the system libraries' own is listed in tsan.supp.
    list(APPEND PLINKERPAD_TEST_ENV
         "TSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/sanitizers/tsan.supp:ignore_noninstrumented_modules=1:second_deadlock_stack=1:log_path=${PLINKERPAD_TSAN_REPORTS}/report")
endif()

if(PLINKERPAD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "PLINKERPAD_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(DPKG_BUILDFLAGS_EXE dpkg-buildflags)
set(PLINKERPAD_BUILDFLAGS AUTO CACHE STRING
    "Build with the hardening flags of dpkg-buildflags: ON, OFF, or AUTO (where it is found)")
set(plinkerpad_buildflags ${PLINKERPAD_BUILDFLAGS})
if(plinkerpad_buildflags STREQUAL "AUTO")
    if(DPKG_BUILDFLAGS_EXE AND NOT PLINKERPAD_SANITIZE AND NOT PLINKERPAD_FUZZ AND NOT CMAKE_CROSSCOMPILING)
        set(plinkerpad_buildflags ON)
    else()
        set(plinkerpad_buildflags OFF)
    endif()
endif()
if(plinkerpad_buildflags)
    if(NOT DPKG_BUILDFLAGS_EXE)
        message(FATAL_ERROR "PLINKERPAD_BUILDFLAGS needs dpkg-buildflags (Debian package dpkg-dev)")
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # All of them: immediate binding (full RELRO) on top of the defaults, as for a program that
        # types into other windows.
        execute_process(COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                "${DPKG_BUILDFLAGS_EXE}" --get ${kind} OUTPUT_VARIABLE flags
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        # The build type chooses optimisation and debug information; file names stay as they are.
        list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
        string(JOIN " " PLINKERPAD_BUILDFLAGS_${kind} ${flags})
    endforeach()
    message(STATUS "Hardening flags (dpkg-buildflags): ${PLINKERPAD_BUILDFLAGS_CPPFLAGS} "
                   "${PLINKERPAD_BUILDFLAGS_CXXFLAGS} ${PLINKERPAD_BUILDFLAGS_LDFLAGS}")
endif()
