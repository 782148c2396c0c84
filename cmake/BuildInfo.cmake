# Writes BuildInfo.h (build number and build time from git) on every build, so the support screen
# can show which build a player runs.
set(HOPSCAPE_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
add_custom_target(hopscape_build_info
  COMMAND ${CMAKE_COMMAND}
          -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
          -DOUTPUT=${HOPSCAPE_GENERATED_DIR}/BuildInfo.h
          -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_SOURCE_DIR}/cmake/WriteBuildInfo.cmake
  BYPRODUCTS ${HOPSCAPE_GENERATED_DIR}/BuildInfo.h
  COMMENT "Writing build info")
