# Run as a script by every build: writes the record that the game logs as it starts.
# Takes OUTPUT, VERSION, CONFIGURATION and COMPILER.

set(record [[{"$type": "BuildMetadata", "GitInfo": {}, "BuildReportSummary": {}}]])

# set_text(TEXT members...) stores a text in the record.
function(set_text text)
    string(REGEX REPLACE "([\\\"])" "\\\\\\1" text "${text}")
    string(JSON record SET "${record}" ${ARGN} "\"${text}\"")
    set(record "${record}" PARENT_SCOPE)
endfunction()

macro(set_from_git member)
    execute_process(COMMAND git ${ARGN} OUTPUT_VARIABLE answer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set_text("${answer}" GitInfo ${member})
endmacro()

set_from_git(CommitSha rev-parse HEAD)
set_from_git(BranchName rev-parse --abbrev-ref HEAD)
set_from_git(CommitMessage log -1 --format=%s)

cmake_host_system_information(RESULT host QUERY HOSTNAME)
string(TIMESTAMP date UTC)
string(TIMESTAMP seconds "%s" UTC)
set_text("${host}" BuildMachineHostName)
set_text("$ENV{USER}" BuildMachineUserName)
set_text("${date}" BuildDate)
set_text("${VERSION}" AmbitVersion)
set_text("${CONFIGURATION}" BuildReportSummary Configuration)
set_text("${CMAKE_HOST_SYSTEM_NAME}" ActiveBuildTarget)
set_text("${COMPILER}" Backend)
string(JSON record SET "${record}" BuildDateUnixMs "${seconds}000")
if(NOT CONFIGURATION STREQUAL "Release")
    string(JSON record SET "${record}" IsDevelopment true)
endif()

file(WRITE "${OUTPUT}.tmp" "${record}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
