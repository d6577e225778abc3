# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run at every build (cmake -P, SOURCE_DIR set): no source includes a header from a layer above
# its own, the player model, the catalogue and the metadata include no Qt header, and only the
# windows and the program include the widgets. A wrong include stops the build with the file,
# the line and the rule.
#
# The layers, top down; each may include its own headers and those of the layers below it.
cmake_minimum_required(VERSION 3.25)
set(layers app views desktop player catalogue metadata audio platform)
set(without_qt player catalogue metadata)
set(with_widgets app views platform)

set(problems "")
list(LENGTH layers count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  list(GET layers ${index} layer)
  list(SUBLIST layers ${index} -1 allowed)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/src/${layer}/*.cpp" "${SOURCE_DIR}/src/${layer}/*.h")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^#include [<\"]")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    foreach(line ${includes})
      if(line MATCHES "^#include \"platform/widgets/" AND NOT layer IN_LIST with_widgets)
        string(APPEND problems "${shown}: ${line}: only the windows and the program include the widgets\n")
      elseif(line MATCHES "^#include \"([a-z]+)/")
        set(target "${CMAKE_MATCH_1}")
        list(FIND layers "${target}" known)
        list(FIND allowed "${target}" permitted)
        if(known GREATER -1 AND permitted EQUAL -1)
          string(APPEND problems "${shown}: ${line}: ${layer}/ may not include ${target}/ (a layer above it)\n")
        endif()
      elseif(line MATCHES "^#include <Q" AND layer IN_LIST without_qt)
        string(APPEND problems "${shown}: ${line}: ${layer}/ includes no Qt header\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "includes that cross the layers:\n${problems}")
endif()
