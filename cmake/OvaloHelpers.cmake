# A subsystem folder holds portable files (compiled in both trees and unit-tested
# natively) and Windows-only files whose names end in _win.cpp. The portable
# ones form the static library ovalo_<name>; the _win ones go into the program.
function(ovalo_core_library name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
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
function(ovalo_link_core target)
  get_property(libs GLOBAL PROPERTY OVALO_CORE_LIBRARIES)
  target_link_libraries(${target} PRIVATE "-Wl,--start-group" ${libs} "-Wl,--end-group")
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src")
endfunction()

# The Windows-only sources of a subsystem folder.
function(ovalo_win_sources out name)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*_win.cpp")
  set(${out} ${sources} PARENT_SCOPE)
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
