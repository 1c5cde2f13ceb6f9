# The analyzer's static link against each way a build may be set up (cmake -P).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/analyzer_linking.cmake)

# static option, ZINTARA_SANITIZE, ZINTARA_FUZZ, linker has -static-pie, flags | static?
set(cases
  "ON|OFF|OFF|ON||ON"
  "ON|OFF|OFF|ON|-O2 -g|ON"
  "ON|ON|OFF|ON||OFF"
  "ON|OFF|ON|ON||OFF"
  "ON|OFF|OFF|OFF||OFF"
  "OFF|OFF|OFF|ON||OFF"
  "ON|OFF|OFF|ON|-fsanitize=address,undefined|OFF"
  "ON|OFF|OFF|ON|-O2 -fsanitize=undefined -g|OFF"
  "ON|OFF|OFF|ON|-fno-sanitize-recover=all|ON"
)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 option)
  list(GET fields 1 sanitize)
  list(GET fields 2 fuzz)
  list(GET fields 3 pie)
  list(GET fields 4 flags)
  list(GET fields 5 expected)
  zintara_analyzer_links_statically(got "${option}" "${sanitize}" "${fuzz}" "${pie}" "" "${flags}" "")
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${case}: static ${got}, expected ${expected}")
  endif()
endforeach()
