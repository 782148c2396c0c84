# Script mode: SOURCE_DIR, OUTPUT, VERSION. Rewrites OUTPUT only when its content changes, so an
# unchanged commit does not rebuild anything.
execute_process(COMMAND git rev-list --count HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc1)
execute_process(COMMAND git log -1 --format=%cI WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR count STREQUAL "")
  set(count "0")
endif()
if(NOT rc2 EQUAL 0 OR when STREQUAL "")
  set(when "unknown")
endif()
set(content "// Written by the build from git; do not edit.\n#pragma once\nnamespace hopscape::build_info {\ninline constexpr const char* Version = \"${VERSION}\";\ninline constexpr const char* BuildNumber = \"${count}\";\ninline constexpr const char* LastBuildTime = \"${when}\";\n}\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL content)
  file(WRITE ${OUTPUT} "${content}")
endif()
