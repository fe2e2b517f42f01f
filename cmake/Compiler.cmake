option(VESSEN_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(VESSEN_FUZZ "Build the fuzz targets for libFuzzer, guided by the coverage of all the code" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
# Clones replay input, so the same sums must give the same bits. The bounds checks turn a bad index into a clear stop.
add_compile_options(-ffp-contract=off -D_GLIBCXX_ASSERTIONS)
# Source positions in logs read "src/...", wherever the checkout lies.
add_compile_options("-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=" -fmacro-prefix-map=../../=)
add_link_options(-fuse-ld=mold)

if(VESSEN_SANITIZE)
    add_compile_options(-g1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(VESSEN_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1 CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE}")
endif()
# A precompiled header without time stamps can be cached.
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
