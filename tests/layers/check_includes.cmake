# Checks every #include "<folder>/..." of the sources against the allowed
# arrows of the layout. Run as: cmake -DSOURCE_DIR=<repository> -P check_includes.cmake
#
#   base <- textlib <- config
#   device -> textlib, base
#   update, print -> device, config, textlib, base
#   dtc, pages -> config, textlib, base
#   controls -> winui, base
#   pagehost -> winui
#   pages of update, print, dtc, pages: the page-host interface in every file;
#     the *_win files also controls and winui
#   app -> all of these
#   installer, uninstall -> winui, controls, config, textlib, base
#   sim -> the model and frame headers of device, the USB stand-in's wire format
# A folder may always include its own headers.
cmake_minimum_required(VERSION 3.25)

set(allowed_base "")
set(allowed_textlib base)
set(allowed_config textlib base)
set(allowed_device textlib base)
set(allowed_update device config textlib base pagehost)
set(allowed_print device config textlib base pagehost)
set(allowed_dtc config textlib base pagehost)
set(allowed_pages config textlib base pagehost)
set(allowed_controls base)
set(allowed_pagehost winui)
set(allowed_winui "")
set(allowed_app base textlib config device update print dtc pages controls pagehost winui)
set(allowed_installer winui controls config textlib base)
set(allowed_uninstall winui controls config textlib base)
# What the Windows-only files of a folder may include besides.
set(windows_update controls winui)
set(windows_print controls winui)
set(windows_dtc controls winui)
set(windows_pages controls winui)
set(windows_controls winui)
set(sim_headers device/model.h device/frame.h)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.rc"
  "${SOURCE_DIR}/sim/*.h" "${SOURCE_DIR}/sim/*.cpp")

set(violations "")
set(checked 0)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^(src|sim)/([^/]+)/" _ "${source}")
  set(tree "${CMAKE_MATCH_1}")
  set(folder "${CMAKE_MATCH_2}")
  if(tree STREQUAL "sim" AND source MATCHES "/tests/")
    continue() # the simulator's tests drive the product's code on purpose
  endif()
  if(tree STREQUAL "src" AND NOT DEFINED allowed_${folder})
    list(APPEND violations "${source}: folder '${folder}' has no arrows; add it to this check")
    continue()
  endif()
  get_filename_component(name "${source}" NAME)
  set(allowed ${allowed_${folder}})
  if(name MATCHES "_win\\.(cpp|h)$")
    list(APPEND allowed ${windows_${folder}})
  endif()

  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"(([^/\"]+)/[^\"]*)\"" _ "${line}")
    set(path "${CMAKE_MATCH_1}")
    set(target "${CMAKE_MATCH_2}")
    math(EXPR checked "${checked} + 1")
    if(tree STREQUAL "sim")
      if(NOT path IN_LIST sim_headers AND NOT target STREQUAL "standins"
         AND NOT source MATCHES "^sim/${target}/")
        list(APPEND violations "${source}: includes \"${path}\"")
      endif()
    elseif(NOT target STREQUAL folder AND NOT target IN_LIST allowed)
      list(APPEND violations "${source}: includes \"${path}\" (${folder} -> ${target} is not allowed)")
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "${checked} folder includes follow the layers")
