# A subsystem folder holds portable files (compiled in both trees and unit-tested
# natively), Windows-only files (*_win.cpp) and native-only files (*_posix.cpp,
# the native stand-ins for system services). Each tree builds the folder into
# the static library ovalo_<name> from the portable files and its own kind.
#
#   ovalo_core_library(<name> [DEPENDS <folder>...] [WINDOWS_DEPENDS <folder or system lib>...])
#
# DEPENDS names the folders whose code this one calls (the allowed arrows of
# the layout); WINDOWS_DEPENDS adds what only the Windows files call. No
# archive group: a call into a folder that is not declared fails the link of
# the folder's link check (native tree), and a cycle needs such a call.
function(ovalo_core_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;WINDOWS_DEPENDS")
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.cpp")
  if(OVALO_WINDOWS)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
  endif()
  set(deps "")
  foreach(dep IN LISTS arg_DEPENDS)
    list(APPEND deps ovalo_${dep})
  endforeach()
  if(OVALO_WINDOWS)
    foreach(dep IN LISTS arg_WINDOWS_DEPENDS)
      if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/src/${dep}")
        list(APPEND deps ovalo_${dep})
      else()
        list(APPEND deps ${dep})
      endif()
    endforeach()
  endif()
  if(sources)
    add_library(ovalo_${name} STATIC ${sources})
    target_include_directories(ovalo_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(ovalo_${name} PUBLIC ${deps})
  else()
    add_library(ovalo_${name} INTERFACE)
    target_include_directories(ovalo_${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(ovalo_${name} INTERFACE ${deps})
  endif()
  set_property(GLOBAL APPEND PROPERTY OVALO_CORE_LIBRARIES ovalo_${name})
endfunction()

# Links every object of each folder library into a program of its own with
# nothing but the folder's declared dependencies, so that an undeclared call
# (and with it any cycle) fails the build. Native tree only: there the Windows
# files are not part of the libraries.
function(ovalo_add_link_checks)
  get_property(libs GLOBAL PROPERTY OVALO_CORE_LIBRARIES)
  set(main "${CMAKE_BINARY_DIR}/link_check_main.cpp")
  file(CONFIGURE OUTPUT "${main}" CONTENT "int main() { return 0; }\n")
  foreach(lib IN LISTS libs)
    get_target_property(kind ${lib} TYPE)
    if(kind STREQUAL "STATIC_LIBRARY")
      add_executable(${lib}_link_check "${main}")
      target_link_libraries(${lib}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endif()
  endforeach()
endfunction()

# All folder libraries, for the unit tests, tools and benchmarks; each is
# linked in the order of its declared dependencies and takes only the
# objects that the program calls.
function(ovalo_link_core target)
  get_property(libs GLOBAL PROPERTY OVALO_CORE_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libs})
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
# clang): ovalo_add_fuzzer(<name> <sources relative to src/ or absolute>...
# [LIBS <linker arguments>...]).
function(ovalo_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 FUZZ "" "" "LIBS")
  find_program(OVALO_CLANGXX clang++)
  if(NOT OVALO_CLANGXX)
    message(STATUS "clang++ not found: ${name} is not built")
    return()
  endif()
  set(sources "")
  foreach(source IN LISTS FUZZ_UNPARSED_ARGUMENTS)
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
            "-I${CMAKE_SOURCE_DIR}/src" ${sources} ${FUZZ_LIBS} -o "${fuzzer}"
    DEPENDS ${sources} ${headers}
    COMMENT "Building ${name} with clang"
    VERBATIM)
  add_custom_target(${name}_target ALL DEPENDS "${fuzzer}")
  # A short, seeded run keeps every target honest in the test suite. It starts
  # from the target's corpus of real inputs (fuzz/<target>/corpus), copied into
  # the build tree because libFuzzer adds what it finds to its corpus folder.
  set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/corpus")
  if(EXISTS "${corpus}")
    set(work_corpus "${CMAKE_CURRENT_BINARY_DIR}/corpus")
    file(REMOVE_RECURSE "${work_corpus}")
    file(COPY "${corpus}/" DESTINATION "${work_corpus}")
    add_test(NAME ${name}_smoke COMMAND "${fuzzer}" -runs=20000 -seed=1 "${work_corpus}")
  else()
    add_test(NAME ${name}_smoke COMMAND "${fuzzer}" -runs=20000 -seed=1)
  endif()
endfunction()
