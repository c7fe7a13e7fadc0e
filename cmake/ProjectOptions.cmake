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

# plinkerpad_library(<name> <dir> [DEPS libs...]): a static library made of every .cpp and .h of a
# folder (globbed, so a new file needs no CMake edit). Folders without sources yet make no target.
# Each library registers itself, so that tests can link all of them.
function(plinkerpad_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;GLOBS" ${ARGN})
    if(NOT ARG_GLOBS)
        set(ARG_GLOBS *.cpp *.h)
    endif()
    set(patterns "")
    foreach(g ${ARG_GLOBS})
        list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${g}")
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    set(cpp_sources ${sources})
    list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
    if(NOT cpp_sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE plinkerpad_options)
    set_property(GLOBAL APPEND PROPERTY PLINKERPAD_LIBS ${name})
endfunction()
