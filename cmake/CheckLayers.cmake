# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run at every build (cmake -P, SOURCE_DIR and USES set): no source includes a header from a layer
# above its own, nor one from a library its own does not declare (PUBLIC, when the including file
# is a header: the header shows the other layer's types to whoever includes it); the player
# model, the catalogue and the metadata include no Qt header, and only the windows and the
# program include the widgets. A wrong include stops the build with the file, the line and the
# rule.
#
# The layers, top down; each may include its own headers and those of the layers below it. The
# engine's rooms are layers of their own in the same way.
cmake_minimum_required(VERSION 3.25)
set(order app views desktop player catalogue metadata audio/device audio/drives audio/sound
  audio/disc audio platform)
set(without_qt player catalogue metadata)
set(with_widgets app views platform)
include(${USES})  # layers, and <layer>_files, _uses and _shows for each

# The layer (a folder in order) a path under src/ belongs to: its room in the engine, else its
# top folder.
function(layer_of path out)
  string(REGEX MATCH "^[a-z]+/[a-z]+" room "${path}")
  string(REGEX MATCH "^[a-z]+" top "${path}")
  if(room IN_LIST order)
    set(${out} "${room}" PARENT_SCOPE)
  else()
    set(${out} "${top}" PARENT_SCOPE)
  endif()
endfunction()

# Which library holds each file under src/.
foreach(library ${layers})
  foreach(file ${${library}_files})
    file(RELATIVE_PATH shown "${SOURCE_DIR}/src" "${file}")
    set("library_of_${shown}" ${library})
  endforeach()
endforeach()

set(problems "")
foreach(library ${layers})
  foreach(source ${${library}_files})
    file(RELATIVE_PATH inside "${SOURCE_DIR}/src" "${source}")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    layer_of("${inside}" layer)
    list(FIND order "${layer}" index)
    list(SUBLIST order ${index} -1 allowed)
    string(REGEX MATCH "^[a-z]+" top "${inside}")
    file(STRINGS "${source}" includes REGEX "^#include [<\"]")
    foreach(line ${includes})
      if(line MATCHES "^#include <Q" AND top IN_LIST without_qt)
        string(APPEND problems "${shown}: ${line}: ${top}/ includes no Qt header\n")
      endif()
      if(NOT line MATCHES "^#include \"(([a-z]+)/[^\"]+)\"")
        continue()
      endif()
      set(included "${CMAKE_MATCH_1}")
      if(NOT CMAKE_MATCH_2 IN_LIST order)
        continue()  # an outside library's header
      endif()
      layer_of("${included}" target)
      if(included MATCHES "^platform/widgets/" AND NOT top IN_LIST with_widgets)
        string(APPEND problems "${shown}: ${line}: only the windows and the program include the widgets\n")
      elseif(NOT target IN_LIST allowed)
        string(APPEND problems "${shown}: ${line}: ${layer}/ may not include ${target}/ (a layer above it)\n")
      endif()
      set(holder "${library_of_${included}}")
      if(holder STREQUAL "" OR holder STREQUAL library)
        continue()
      endif()
      if(NOT holder IN_LIST ${library}_uses)
        string(APPEND problems "${shown}: ${line}: ${library} does not declare ${holder}\n")
      elseif(source MATCHES "\\.h$" AND NOT holder IN_LIST ${library}_shows)
        string(APPEND problems "${shown}: ${line}: ${library}'s header shows ${holder}: declare it PUBLIC\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "includes that cross the layers:\n${problems}")
endif()
