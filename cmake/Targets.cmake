# Where the build puts what it bakes. The game looks for an asset here after the checkout.
set(VESSEN_BAKED_DIR "${PROJECT_BINARY_DIR}/baked")

add_library(vessen_common INTERFACE)
target_include_directories(vessen_common INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_compile_definitions(vessen_common INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_PURE)
target_link_libraries(vessen_common INTERFACE fmt::fmt glm::glm Threads::Threads)

set(VESSEN_PRECOMPILED
    <algorithm> <array> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <set> <span>
    <string> <unordered_map> <variant> <vector> <boost/describe/enum.hpp> <boost/describe/enumerators.hpp>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <engine/assets/Assets.h> <engine/scene/Scene.h>)

# vessen_layer(NAME [FOLDERS ...] [USES layers...] [WRAPS libraries...]) makes the library vessen_NAME.
# Classes register themselves and may be named by scene data alone, so every object file reaches the program.
function(vessen_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;USES;WRAPS")
    if(NOT layer_FOLDERS)
        set(layer_FOLDERS ${name})
    endif()
    list(TRANSFORM layer_FOLDERS APPEND "/*.cpp")
    list(TRANSFORM layer_USES PREPEND vessen_)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${layer_FOLDERS})

    add_library(vessen_${name} INTERFACE)
    target_link_libraries(vessen_${name} INTERFACE vessen_common ${layer_USES})
    if(sources)
        add_library(vessen_${name}_objects OBJECT ${sources})
        target_link_libraries(vessen_${name}_objects PRIVATE vessen_common ${layer_WRAPS})
        target_precompile_headers(vessen_${name}_objects PRIVATE ${VESSEN_PRECOMPILED})
        target_link_libraries(vessen_${name} INTERFACE "$<FILTER:$<TARGET_OBJECTS:vessen_${name}_objects>,EXCLUDE,[.][gp]ch$>")
        foreach(library IN LISTS layer_WRAPS)
            target_link_libraries(vessen_${name} INTERFACE $<LINK_ONLY:${library}>)
        endforeach()
    endif()
endfunction()

# vessen_program(NAME FOLDER libraries...) makes bin/NAME from the sources in a folder.
function(vessen_program name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
