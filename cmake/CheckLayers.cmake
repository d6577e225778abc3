# SPDX-FileCopyrightText: 2026 The Tuvo32 developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Run at every build (cmake -P, SOURCE_DIR and USES set): no source includes a header from a layer
# above its own, nor one from a library its own does not declare (PUBLIC, when the including file
# is a header: the header shows the other layer's types to whoever includes it); no library
# declares a library of ours, or an outside one, that none of its files includes; the player
# model, the catalogue and the metadata include no Qt header, and only the windows and the
# program include the widgets. A wrong include or link stops the build with the file, the line
# or the library, and the rule.
#
# The layers, top down; each may include its own headers and those of the layers below it. The
# engine's rooms are layers of their own in the same way.
cmake_minimum_required(VERSION 3.25)
set(order app views desktop player catalogue metadata audio/device audio/drives audio/sound
  audio/transport audio/disc audio platform)
set(without_qt player catalogue metadata)
set(with_widgets app views platform)
include(${USES})  # layers, and <layer>_files, _uses, _shows and _outside for each

# What a file includes when it uses an outside library linked by its imported target, or one
# built against its headers and loaded while the program runs (Loaded::).
set(outside_headers_PkgConfig::CDIO "<cdio/")
set(outside_headers_Loaded::PULSE "<pulse/")
set(outside_headers_PkgConfig::CUE "<libcue.h>")
set(outside_headers_PkgConfig::SNDFILE "<sndfile.h>")
set(outside_headers_Loaded::SNDFILE "<sndfile.h>")
set(outside_headers_PkgConfig::UDEV "<libudev.h>")
set(outside_headers_PkgConfig::DISCID "<discid/")
set(outside_headers_PkgConfig::XCB "<xcb/")
set(outside_headers_PkgConfig::DBUS "<dbus/")
set(outside_headers_Qt6::Core "<Q")
set(outside_headers_Qt6::Network "<QNetwork")
set(outside_headers_Qt6::DBus "<QDBus")
set(outside_headers_Qt6::Widgets "<QWidget>;<QApplication>;<QWindow>;<QPainter>")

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
  set(included_libraries)
  set(included_outside)
  foreach(source ${${library}_files})
    file(RELATIVE_PATH inside "${SOURCE_DIR}/src" "${source}")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    layer_of("${inside}" layer)
    list(FIND order "${layer}" index)
    list(SUBLIST order ${index} -1 allowed)
    string(REGEX MATCH "^[a-z]+" top "${inside}")
    file(STRINGS "${source}" includes REGEX "^#include [<\"]")
    foreach(line ${includes})
      foreach(target ${${library}_outside})
        foreach(prefix ${outside_headers_${target}})
          string(FIND "${line}" "#include ${prefix}" at)
          if(at EQUAL 0)
            list(APPEND included_outside ${target})
          endif()
        endforeach()
      endforeach()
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
      list(APPEND included_libraries ${holder})
      if(NOT holder IN_LIST ${library}_uses)
        string(APPEND problems "${shown}: ${line}: ${library} does not declare ${holder}\n")
      elseif(source MATCHES "\\.h$" AND NOT holder IN_LIST ${library}_shows)
        string(APPEND problems "${shown}: ${line}: ${library}'s header shows ${holder}: declare it PUBLIC\n")
      endif()
    endforeach()
  endforeach()
  # What is declared is used: a library of ours that no file includes, or an outside one whose
  # headers none includes, is linked for nothing and drags its own links into everything above.
  foreach(declared ${${library}_uses})
    if(NOT declared IN_LIST included_libraries)
      string(APPEND problems "${library} declares ${declared}, which none of its files includes\n")
    endif()
  endforeach()
  foreach(declared ${${library}_outside})
    if(DEFINED outside_headers_${declared} AND NOT declared IN_LIST included_outside)
      string(APPEND problems "${library} links ${declared}, whose headers none of its files includes\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "includes that cross the layers:\n${problems}")
endif()
