# Writes core/audio/FmodEvents.h and FmodParameters.h from the bank's sources. A header is touched only when it changes.
file(GLOB VESSEN_BANK_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Assets/Audio/*.bank")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VESSEN_BANK_SOURCES})

function(vessen_write_table name include entries)
    list(SORT entries)
    list(JOIN entries ";\n" body)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/generated/core/audio/${name}.h" @ONLY CONTENT
"#pragma once

// Generated from Assets/Audio/*.bank.

#include @include@

namespace vessen::inline core {
namespace @name@ {

@body@;

}
}
")
endfunction()

function(vessen_write_audio_tables)
    foreach(source IN LISTS VESSEN_BANK_SOURCES)
        file(STRINGS "${source}" lines REGEX "^(event|snapshot|parameter) ")
        foreach(line IN LISTS lines)
            if(line MATCHES "^parameter +([^ ]+) .*id=(........)(........)")
                set(id_${CMAKE_MATCH_1} "0x${CMAKE_MATCH_2}, 0x${CMAKE_MATCH_3}")
            else()
                list(APPEND heads "${line}")
            endif()
        endforeach()
    endforeach()

    foreach(line IN LISTS heads)
        string(REGEX MATCH "^([a-z]+) +(\"[^\"]+\"|[^ ]+)" _ "${line}")
        set(kind ${CMAKE_MATCH_1})
        string(REPLACE "\"" "" path "${CMAKE_MATCH_2}")
        string(REGEX REPLACE "[-/ ]" "_" field "${path}")
        if(kind STREQUAL "snapshot")
            string(PREPEND field "Snapshot_")
        endif()
        list(APPEND events "inline constexpr std::string_view ${field} = \"${kind}:/${path}\"")
        if(line MATCHES " parameters=([^ ]+)")
            string(REPLACE "," ";" names "${CMAKE_MATCH_1}")
            foreach(name IN LISTS names)
                list(APPEND parameters "inline constexpr ParameterId ${field}_${name}{${id_${name}}}")
            endforeach()
        endif()
    endforeach()

    vessen_write_table(FmodEvents "<string_view>" "${events}")
    vessen_write_table(FmodParameters "\"engine/audio/AudioIds.h\"" "${parameters}")
endfunction()

vessen_write_audio_tables()
target_include_directories(vessen_common INTERFACE "${PROJECT_BINARY_DIR}/generated")
