# Checks that every source file under SOURCE_DIR/src includes only what its
# layer may use, so that a wrong include fails the build. Run as
#   cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
# Each folder names the folders or headers (include paths) it may include
# besides its own; the rule of the longest folder a file lies in is its rule.
# Angle-bracket headers are an allow-list: the C++ library everywhere (but
# <filesystem> only in the folders named below); anything else, the host's
# headers and the libraries', only in platform/, and a library's only in the
# folder that links it.

cmake_minimum_required(VERSION 3.20)

# What platform/ shows the menu program: the Machine facade and the
# interfaces it is made of, the DOS names and errors, the key codes and the
# text library. The terminal's own workings (the curses display, the key
# decoder, the session) stay behind it. The script preview is there too:
# the menu lists a play's renames from the very walk `tarn play --dry-run`
# prints, over the DOS disk it already holds, so the two cannot disagree.
set(machine_facade
  "platform/machine.h platform/machine_services.h platform/text \
platform/terminal/display.h platform/terminal/keyboard.h platform/terminal/key_codes.h \
platform/terminal/text_screen.h platform/terminal/text_console.h platform/terminal/clock.h \
platform/dos/dos_disk.h platform/dos/dos_errors.h platform/dos/dos_names.h \
platform/interpreter/command_interpreter.h platform/interpreter/script_preview.h")

# A tarn room may include the rooms and the platform libraries it links in
# CMakeLists.txt, and no more: setup neither imports nor checks, nothing in
# tarn reaches the menus, and the command line leaves import to its own
# program. app/ wires the programs together, so it sees all of platform/.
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
  "toolkit|${machine_facade}"
  "program|toolkit install ${machine_facade}"
  "launcher|program toolkit install ${machine_facade}"
  "colour|program toolkit install ${machine_facade}"
  "editor|colour program toolkit install ${machine_facade}"
  "tarn/common|install platform/dos platform/text platform/digest"
  "tarn/settle|tarn/common install platform/dos platform/text"
  "tarn/loop|tarn/common tarn/settle install platform/interpreter platform/terminal platform/dos platform/process platform/text"
  "tarn/check|tarn/common tarn/loop tarn/settle install platform/dos platform/text"
  "tarn/import|tarn/common tarn/settle install platform/dos platform/process platform/terminal/cp437.h platform/text"
  "tarn/demo|tarn/common install platform/dos platform/process platform/text"
  "tarn/setup|tarn/common tarn/loop tarn/settle install platform/dos platform/digest platform/process platform/text"
  "tarn/cli|tarn/common tarn/loop tarn/check tarn/demo tarn/setup install platform/interpreter platform/process platform/text"
  "app|editor launcher program install tarn/cli tarn/common tarn/import platform")

# The C++20 library's headers, which any folder may include. <csignal> is
# not among them: signals are the host's, and platform/terminal's.
set(cxx_headers
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
  condition_variable coroutine deque exception execution filesystem format forward_list fstream
  functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
  locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
  ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view strstream syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp cstdarg cstddef cstdint
  cstdio cstdlib cstring ctime cuchar cwchar cwctype)

# The host's files are tarn's business (paths, sizes, folders); the menu
# program sees drives through the DOS disk.
set(filesystem_folders platform tarn/cli tarn/common tarn/demo tarn/import tarn/loop tarn/setup)

# A library's headers, the one folder that links the library, and its name.
set(library_headers
  "^(curses|ncurses.*|term)[.]h$ platform/terminal curses"
  "^nettle/ platform/digest libnettle"
  "^archive(_entry)?[.]h$ tarn/import libarchive")

# Whether `path` is `folder` or lies in it: a whole name, not a prefix of one.
function(lies_in path folder result)
  string(FIND "${path}/" "${folder}/" at)
  if(at EQUAL 0 OR path STREQUAL folder)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The rule folder of `file` (under src/) and what it may include.
function(rule_of file folder_out allowed_out)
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
  set(${folder_out} "${rule_folder}" PARENT_SCOPE)
  set(${allowed_out} "${allowed}" PARENT_SCOPE)
endfunction()

# The fault of including "target" from a file of `rule_folder`, or nothing.
function(quoted_fault file rule_folder allowed target fault_out)
  set(${fault_out} "" PARENT_SCOPE)
  foreach(entry IN LISTS allowed rule_folder)
    lies_in("${target}" "${entry}" inside)
    if(inside)
      return()
    endif()
  endforeach()
  set(${fault_out} "src/${file}: includes \"${target}\", which ${rule_folder}/ may not use" PARENT_SCOPE)
endfunction()

# Whether a file of `rule_folder` may use std::filesystem; `named` lists the
# folders that may, for the message.
function(filesystem_allowed rule_folder result named)
  list(JOIN filesystem_folders "/, " folders)
  set(${named} "${folders}/" PARENT_SCOPE)
  set(${result} FALSE PARENT_SCOPE)
  foreach(folder IN LISTS filesystem_folders)
    lies_in("${rule_folder}" "${folder}" inside)
    if(inside)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# The fault of including <target> from a file of `rule_folder`, or nothing.
function(angle_fault file rule_folder target fault_out)
  set(${fault_out} "" PARENT_SCOPE)
  if(target IN_LIST cxx_headers)
    filesystem_allowed("${rule_folder}" may_use named)
    if(target STREQUAL "filesystem" AND NOT may_use)
      set(${fault_out} "src/${file}: includes <filesystem>, which only ${named} may use" PARENT_SCOPE)
    endif()
    return()
  endif()
  foreach(library IN LISTS library_headers)
    string(REPLACE " " ";" parts "${library}")
    list(GET parts 0 pattern)
    list(GET parts 1 folder)
    list(GET parts 2 name)
    if(target MATCHES "${pattern}")
      lies_in("${rule_folder}" "${folder}" inside)
      if(NOT inside)
        set(${fault_out} "src/${file}: includes <${target}>: only ${folder}/ uses ${name}" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  lies_in("${rule_folder}" "platform" inside)
  if(NOT inside)
    set(${fault_out} "src/${file}: includes <${target}>: only platform/ talks to the host" PARENT_SCOPE)
  endif()
endfunction()

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  rule_of("${file}" rule_folder allowed)
  if(rule_folder STREQUAL "")
    list(APPEND faults "src/${file}: lies in no folder the layer rules know")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(includes_filesystem FALSE)
  foreach(line IN LISTS includes)
    set(fault "")
    if(line MATCHES "<filesystem>")
      set(includes_filesystem TRUE)
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      quoted_fault("${file}" "${rule_folder}" "${allowed}" "${CMAKE_MATCH_1}" fault)
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      angle_fault("${file}" "${rule_folder}" "${CMAKE_MATCH_1}" fault)
    endif()
    if(fault)
      list(APPEND faults "${fault}")
    endif()
  endforeach()
  # Another header may bring <filesystem> in with it.
  filesystem_allowed("${rule_folder}" may_use_filesystem named)
  file(STRINGS ${SOURCE_DIR}/src/${file} uses REGEX "std::filesystem")
  if(uses AND NOT may_use_filesystem AND NOT includes_filesystem)
    list(APPEND faults "src/${file}: uses std::filesystem, which only ${named} may use")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
