# A subsystem folder holds portable files (compiled in both trees and unit-tested
# natively), Windows-only files (*_win.cpp) and native-only files (*_posix.cpp,
# the native stand-ins for system services). Each tree builds the folder into
# the static library ovalo_<name> from the portable files and its own kind.
function(ovalo_core_library name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.cpp")
  if(OVALO_WINDOWS)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
  endif()
  if(sources)
    add_library(ovalo_${name} STATIC ${sources})
  else()
    add_library(ovalo_${name} INTERFACE)
  endif()
  get_target_property(kind ovalo_${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(ovalo_${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
  else()
    target_include_directories(ovalo_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  endif()
  set_property(GLOBAL APPEND PROPERTY OVALO_CORE_LIBRARIES ovalo_${name})
endfunction()

# All portable libraries, for the programs and the unit tests. The subsystems
# refer to each other, so the linker gets them as one group.
# A program links them whole: window classes and exported functions are
# reached only through resources and the export table.
function(ovalo_link_core target)
  get_property(libs GLOBAL PROPERTY OVALO_CORE_LIBRARIES)
  if(OVALO_WINDOWS)
    target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ${libs} "-Wl,--no-whole-archive")
  else()
    target_link_libraries(${target} PRIVATE "-Wl,--start-group" ${libs} "-Wl,--end-group")
  endif()
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src")
endfunction()

# Every direct subfolder of dir that has a CMakeLists.txt of its own.
function(ovalo_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${dir}/*")
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# A libFuzzer target built by clang beside the g++ build (libFuzzer needs
# clang): ovalo_add_fuzzer(<name> <sources relative to src/ or absolute>...).
function(ovalo_add_fuzzer name)
  find_program(OVALO_CLANGXX clang++)
  if(NOT OVALO_CLANGXX)
    message(STATUS "clang++ not found: ${name} is not built")
    return()
  endif()
  set(sources "")
  foreach(source IN LISTS ARGN)
    if(IS_ABSOLUTE "${source}")
      list(APPEND sources "${source}")
    else()
      list(APPEND sources "${CMAKE_SOURCE_DIR}/src/${source}")
    endif()
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.h")
  set(fuzzer "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  add_custom_command(
    OUTPUT "${fuzzer}"
    COMMAND "${OVALO_CLANGXX}" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
            "-I${CMAKE_SOURCE_DIR}/src" ${sources} -o "${fuzzer}"
    DEPENDS ${sources} ${headers}
    COMMENT "Building ${name} with clang"
    VERBATIM)
  add_custom_target(${name}_target ALL DEPENDS "${fuzzer}")
  # A short, seeded run keeps every target honest in the test suite.
  add_test(NAME ${name}_smoke COMMAND "${fuzzer}" -runs=20000 -seed=1)
endfunction()
