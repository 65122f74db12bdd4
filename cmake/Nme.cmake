# Helpers shared by every folder's CMakeLists.txt.

# nme_require_targets(<who> <targets...>)
#   Stops the configure with a message naming each target that <who> needs
#   and that no folder read so far defines (a folder missing or added out
#   of order), instead of linking a library that is not there.
function(nme_require_targets who)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${who} needs the target ${target}, which no folder defines "
                          "(missing, or added after ${who} in the top-level CMakeLists.txt)")
    endif()
  endforeach()
endfunction()

# nme_shared_library(<name> [C_EXPORTS] SOURCES <files...> [LINKS <targets...>])
#   A deliverable or stand-in shared library.  Undefined symbols are allowed
#   so that libraries which name one another in cycles resolve at load time.
#   C_EXPORTS, for the system's own libraries: only C names are exported
#   (c_exports.map), so no instance of a standard template leaks out.
function(nme_shared_library name)
  cmake_parse_arguments(ARG "C_EXPORTS" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
  if(ARG_C_EXPORTS)
    set(map ${CMAKE_SOURCE_DIR}/cmake/c_exports.map)
    target_link_options(${name} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()

# nme_test(<name> SOURCES <files...> [LINKS <targets...>])
#   A GoogleTest program; each of its tests is registered with CTest.
function(nme_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    NME_SOURCE_DIR="${CMAKE_SOURCE_DIR}" NME_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "NME_LIB_DIR=${CMAKE_BINARY_DIR}/lib")
endfunction()

