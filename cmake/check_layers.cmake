# Checks that every source file under SOURCE_DIR/src includes only what its
# layer may use, so that a wrong include fails the build. Run as
#   cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
# Each folder names the folders (include prefixes) it may include besides
# itself; the first matching rule is a file's. Code above platform/ includes
# no host or ncurses header; only tarn/import reads archives.

cmake_policy(SET CMP0007 NEW)

set(rules
  "platform/text|"
  "platform/terminal|platform/text platform/machine_services.h"
  "platform/dos|platform/text"
  "platform/interpreter|platform/terminal platform/dos platform/text"
  "platform/process|platform/text"
  "platform/memory|platform/machine_services.h"
  "platform/digest|"
  "platform|platform"
  "install|platform/text"
  "toolkit|platform"
  "program|toolkit install platform"
  "launcher|program toolkit install platform"
  "colour|program toolkit install platform"
  "editor|colour program toolkit install platform"
  "tarn/common|install platform/dos platform/text platform/digest"
  "tarn/settle|tarn/common install platform"
  "tarn/loop|tarn/common tarn/settle install platform"
  "tarn/check|tarn/common tarn/loop tarn/settle install platform"
  "tarn/import|tarn/common tarn/settle install platform"
  "tarn/demo|tarn/common install platform"
  "tarn/setup|tarn/common tarn/check tarn/settle tarn/import tarn/loop install platform"
  "tarn/cli|tarn install platform"
  "app|")

# Host headers a file above platform/ may not include (C++ library headers,
# std::filesystem included, are fine everywhere).
set(host_headers "unistd.h|fcntl.h|sys/.*|signal.h|csignal|termios.h|poll.h|dirent.h|curses.h|ncurses.*|term.h|\
malloc.h|langinfo.h|dlfcn.h|pwd.h|spawn.h|archive.h|archive_entry.h")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  # The rule of the longest folder prefix that the file lies in.
  set(rule_folder "")
  set(allowed "")
  foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(LENGTH parts count)
    set(uses "")
    if(count GREATER 1)
      list(GET parts 1 uses)
    endif()
    string(LENGTH "${folder}" length)
    string(LENGTH "${rule_folder}" best)
    string(FIND "${file}" "${folder}/" at)
    if(at EQUAL 0 AND length GREATER best)
      set(rule_folder "${folder}")
      separate_arguments(allowed UNIX_COMMAND "${uses}")
    endif()
  endforeach()
  if(rule_folder STREQUAL "")
    list(APPEND faults "src/${file}: lies in no folder the layer rules know")
    continue()
  endif()
  if(rule_folder STREQUAL "app")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed rule_folder)
        string(FIND "${target}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        list(APPEND faults "src/${file}: includes \"${target}\", which ${rule_folder}/ may not use")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(target "${CMAKE_MATCH_1}")
      string(FIND "${rule_folder}" "platform" at)
      if(NOT at EQUAL 0 AND target MATCHES "^(${host_headers})$")
        if(NOT (rule_folder STREQUAL "tarn/import" AND target MATCHES "^archive"))
          list(APPEND faults "src/${file}: includes <${target}>: only platform/ talks to the host")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
