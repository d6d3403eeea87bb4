# The layers of the program and which layers each may use.
#
#   base             text rules, error numbers, the table of lottery files
#   platform         the machine: terminal, keyboard, mouse, files, printer
#   ui               the window toolkit
#   lottery          data file image, files, CSV, evaluation (no screen)
#   features/common  state, result window, printing, win panel
#   features/<name>  one feature each; never another feature
#   app              start-up, main loop, main screen, dispatcher
#   testing          the platform the tests drive the program with
#
# The same rule is used twice: tiplux_layer() gives every library only the
# include roots of the layers it may use, so a wrong include does not
# compile, and the test "layers.includes" (this file run as a script) reads
# every include under src/ and testing/ and names each one that breaks it.

cmake_policy(VERSION 3.25)

set(TIPLUX_LAYER_RULES
  "base:base"
  "platform:platform base"
  "ui:ui platform base"
  "lottery:lottery platform base"
  "features/common:features/common lottery ui platform base"
  "features/*:features/common lottery ui platform base"
  "app:*"
  "testing:testing platform base")

# The layer a path below src/ (or testing/) belongs to: "features/<name>"
# for the features, otherwise the first folder.
function(tiplux_layer_of path out)
  string(REGEX MATCH "^features/[^/]+" feature "${path}")
  if(feature)
    set(${out} "${feature}" PARENT_SCOPE)
  else()
    string(REGEX MATCH "^[^/]+" first "${path}")
    set(${out} "${first}" PARENT_SCOPE)
  endif()
endfunction()

# Sets out to TRUE when a file of layer `from` may include a header of
# layer `to`.
function(tiplux_layer_allows from to out)
  set(${out} FALSE PARENT_SCOPE)
  if(from STREQUAL to)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  set(rule_key "${from}")
  if(from MATCHES "^features/" AND NOT from STREQUAL "features/common")
    set(rule_key "features/*")
  endif()
  foreach(rule IN LISTS TIPLUX_LAYER_RULES)
    string(REGEX REPLACE ":.*" "" key "${rule}")
    if(key STREQUAL rule_key)
      string(REGEX REPLACE "^[^:]*:" "" allowed "${rule}")
      separate_arguments(allowed)
      if("*" IN_LIST allowed AND NOT to STREQUAL "testing")
        set(${out} TRUE PARENT_SCOPE)
      elseif(to IN_LIST allowed)
        set(${out} TRUE PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
endfunction()

# Checks every include of the sources below root/src and root/testing and
# returns the broken ones, one "file: include" each.
function(tiplux_check_includes root out)
  set(broken)
  file(GLOB_RECURSE files RELATIVE ${root} ${root}/src/*.h ${root}/src/*.cpp
       ${root}/testing/*.h ${root}/testing/*.cpp)
  foreach(file IN LISTS files)
    string(REGEX REPLACE "^src/" "" inside "${file}")
    tiplux_layer_of("${inside}" from)
    file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(NOT header MATCHES "/")
        list(APPEND broken "${file}: ${header} (every include names its layer)")
        continue()
      endif()
      tiplux_layer_of("${header}" to)
      tiplux_layer_allows("${from}" "${to}" ok)
      if(NOT ok)
        list(APPEND broken "${file}: ${header}")
      endif()
    endforeach()
    # The program knows no test platform, not even by the name of what it throws.
    if(file MATCHES "^src/")
      file(STRINGS ${root}/${file} named REGEX "ScriptEnded|ScriptedPlatform")
      if(named)
        list(APPEND broken "${file}: names the test platform")
      endif()
    endif()
  endforeach()
  set(${out} "${broken}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DROOT=<source folder> -P cmake/layers.cmake
  get_filename_component(root "${ROOT}" ABSOLUTE)
  tiplux_check_includes(${root} broken)
  if(broken)
    list(JOIN broken "\n  " text)
    message(FATAL_ERROR "Includes that break the layers:\n  ${text}")
  endif()
  message(STATUS "Every include keeps to the layers.")
  return()
endif()

# One static library for the layer in folder dir (below src/, or testing),
# linked PRIVATE to the layers given after it. Its headers are reached by
# the users of the library as "<dir>/<header>.h", through an include root
# that holds only a link to this folder.
function(tiplux_layer target dir)
  if(dir STREQUAL "testing")
    set(sources_dir ${CMAKE_SOURCE_DIR}/testing)
  else()
    set(sources_dir ${CMAKE_SOURCE_DIR}/src/${dir})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${sources_dir}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  add_library(${target} STATIC ${sources})
  set(include_root ${CMAKE_BINARY_DIR}/include-roots/${target})
  get_filename_component(link_parent ${include_root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  if(NOT EXISTS ${include_root}/${dir})
    file(CREATE_LINK ${sources_dir} ${include_root}/${dir} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${include_root})
  if(ARGN)
    target_link_libraries(${target} PRIVATE ${ARGN})
  endif()
endfunction()
