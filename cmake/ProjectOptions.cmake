# One INTERFACE target carries the language standard, the warnings and the Qt strictness defines.
# Every library and executable of the project links it; no other CMakeLists repeats these flags.
option(PLINKERPAD_WERROR "Treat warnings as errors" OFF)

add_library(plinkerpad_options INTERFACE)
target_compile_features(plinkerpad_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
if(MSVC)
    # MSVC (and clang-cl): level 4 with standard conformance. /W4 already reports shadowing (C4456 to
    # C4459); a class with virtual functions and a non-virtual destructor (C4265) and a virtual
    # function hidden by one of another signature (C4263, C4264) are off by default and turned on at
    # level 1. MSVC has no warning for C-style casts.
    target_compile_options(plinkerpad_options INTERFACE /W4 /utf-8 /w14265 /w14263 /w14264
                           "$<$<COMPILE_LANGUAGE:CXX>:/permissive-;/Zc:__cplusplus>"
                           $<$<BOOL:${PLINKERPAD_WERROR}>:/WX>)
else()
    target_compile_options(plinkerpad_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                           "$<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast;-Wnon-virtual-dtor;-Woverloaded-virtual>"
                           $<$<BOOL:${PLINKERPAD_WERROR}>:-Werror>)
endif()
target_compile_definitions(plinkerpad_options INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060000)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# plinkerpad_library(<name> [HEADERS_ONLY] SOURCES <files...> [PUBLIC <libs...>] [PRIVATE <libs...>])
# A static library of the sources named (a new file is added to its list here, and so is seen by
# CMake, moc and the layering check). Its headers are published for those that link it: each header
# src/<path>.h gets a forwarding header <build>/include/<name>/<path>.h, and that folder is the
# library's PUBLIC include directory. A file so reaches "store/model.h" only when its target links
# store (directly, or through a PUBLIC dependency): the include paths follow the links.
# HEADERS_ONLY: a library of headers alone (an INTERFACE library; PUBLIC only).
function(plinkerpad_library name)
    cmake_parse_arguments(ARG "HEADERS_ONLY" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_SOURCES)
        message(FATAL_ERROR "plinkerpad_library(${name}): SOURCES and nothing but SOURCES, PUBLIC, PRIVATE")
    endif()
    if(ARG_HEADERS_ONLY)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
        target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE plinkerpad_options ${ARG_PRIVATE})
    endif()
    plinkerpad_publish_headers(${name} ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY PLINKERPAD_LIBS ${name})
endfunction()

# plinkerpad_publish_headers(<target> <files...>): the forwarding headers of the headers among the
# files (see plinkerpad_library), the folder made the target's PUBLIC include directory. A header
# no longer named loses its forwarding header. Headers outside src/ (generated ones) are not
# published. The files are the target's sources as the layering check reads them.
function(plinkerpad_publish_headers target)
    plinkerpad_checked(${target} ${ARGN})
    get_target_property(sources ${target} PLINKERPAD_SOURCES)
    set(root "${CMAKE_BINARY_DIR}/include/${target}")
    set(published "")
    foreach(path ${sources})
        if(NOT path MATCHES "\\.h$")
            continue()
        endif()
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}/src" "${path}")
        if(relative MATCHES "^\\.\\./")
            continue()
        endif()
        list(APPEND published "${root}/${relative}")
        file(CONFIGURE OUTPUT "${root}/${relative}" CONTENT "#include \"${path}\"\n" @ONLY)
    endforeach()
    file(GLOB_RECURSE existing "${root}/*.h")
    foreach(old ${existing})
        if(NOT old IN_LIST published)
            file(REMOVE "${old}")
        endif()
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()

# The target and its files for the layering check.
function(plinkerpad_checked target)
    set(paths "")
    foreach(source ${ARGN})
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        list(APPEND paths "${path}")
    endforeach()
    set_property(TARGET ${target} APPEND PROPERTY PLINKERPAD_SOURCES ${paths})
    get_property(checked GLOBAL PROPERTY PLINKERPAD_CHECKED_TARGETS)
    if(NOT target IN_LIST checked)
        set_property(GLOBAL APPEND PROPERTY PLINKERPAD_CHECKED_TARGETS ${target})
    endif()
endfunction()

# plinkerpad_add_sources(<library> <files...>): more sources of a library, chosen in its folder's
# CMakeLists by the platform (the back end's glue); their headers are published too.
function(plinkerpad_add_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    plinkerpad_publish_headers(${target} ${ARGN})
endfunction()

# plinkerpad_program(<name> SOURCES <files...> LIBS <libs...>): an executable of the project (its
# main() and the little wiring around it) linking the libraries named; the layering check reads it.
function(plinkerpad_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_SOURCES)
        message(FATAL_ERROR "plinkerpad_program(${name}): SOURCES and LIBS")
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE plinkerpad_options ${ARG_LIBS})
    plinkerpad_checked(${name} ${ARG_SOURCES})
endfunction()

# The project libraries whose headers `target`'s own sources may include: itself, what it links
# (PUBLIC or PRIVATE), and what those hand on as PUBLIC dependencies, as its include paths have them.
function(plinkerpad_visible_libraries out target)
    get_property(project_libs GLOBAL PROPERTY PLINKERPAD_LIBS)
    set(visible ${target})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(queue ${target} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(queue ${target} LINK_LIBRARIES)
    endif()
    if(NOT queue)
        set(queue "")
    endif()
    while(queue)
        list(POP_FRONT queue lib)
        if(lib IN_LIST visible OR NOT lib IN_LIST project_libs)
            continue()
        endif()
        list(APPEND visible ${lib})
        get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
        if(more)
            list(FILTER more EXCLUDE REGEX "^\\$<LINK_ONLY:")
            list(APPEND queue ${more})
        endif()
    endwhile()
    set(${out} ${visible} PARENT_SCOPE)
endfunction()

# plinkerpad_layering_check(): writes the manifest of every library and program (its sources and the
# libraries it may include) and registers the CTest unit.layering, which fails when a source of one
# includes a header of a library it does not link (cmake/CheckLayering.cmake). Called once, after
# every target exists.
function(plinkerpad_layering_check)
    get_property(targets GLOBAL PROPERTY PLINKERPAD_CHECKED_TARGETS)
    set(manifest "# Made by plinkerpad_layering_check(): the targets the layering check reads.\n")
    string(APPEND manifest "set(layering_root \"${PROJECT_SOURCE_DIR}/src\")\n")
    string(APPEND manifest "set(layering_targets ${targets})\n")
    foreach(target ${targets})
        get_target_property(paths ${target} PLINKERPAD_SOURCES)
        plinkerpad_visible_libraries(visible ${target})
        string(APPEND manifest "set(layering_sources_${target} \"${paths}\")\n")
        string(APPEND manifest "set(layering_visible_${target} ${visible})\n")
    endforeach()
    file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/layering-manifest.cmake" CONTENT "${manifest}" @ONLY)
    add_test(NAME unit.layering
             COMMAND "${CMAKE_COMMAND}" "-DMANIFEST=${CMAKE_BINARY_DIR}/layering-manifest.cmake"
                     -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake")
    set_tests_properties(unit.layering PROPERTIES LABELS unit TIMEOUT 60)
    # The check itself finds a library that includes what it does not link (tests/fixtures/layering).
    add_test(NAME unit.layering_finds
             COMMAND "${CMAKE_COMMAND}" "-DMANIFEST=${PROJECT_SOURCE_DIR}/tests/fixtures/layering/manifest.cmake"
                     -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayering.cmake")
    set_tests_properties(unit.layering_finds PROPERTIES LABELS unit TIMEOUT 60 PASS_REGULAR_EXPRESSION
                         "upper/upper.cpp \\(upper\\) includes lower/lower.h of lower, which upper does not link")
endfunction()
