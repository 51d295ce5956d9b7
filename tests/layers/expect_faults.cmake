# Runs the layer check over the fixture FIXTURE and passes only when the
# check fails the build with exactly the faults in FIXTURE/faults.txt: a
# fault let through fails it, and so does an allowed include refused.
#   cmake -DFIXTURE=<folder> -DCHECK=<check_layers.cmake> -P expect_faults.cmake
cmake_minimum_required(VERSION 3.20)

if(NOT FIXTURE OR NOT CHECK)
  message(FATAL_ERROR "expect_faults: FIXTURE and CHECK must be set")
endif()
file(STRINGS ${FIXTURE}/faults.txt expected)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  list(JOIN expected "\n  " text)
  message(FATAL_ERROR "The layer check let ${FIXTURE} through; it should have refused:\n  ${text}")
endif()

# Each fault stands on a line of its own, naming the file first.
string(REGEX MATCHALL "src/[^\n]+" reported "${output}")
list(TRANSFORM reported STRIP)
list(SORT reported)
list(SORT expected)
if(NOT reported STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${reported})
  set(extra ${reported})
  list(REMOVE_ITEM extra ${expected})
  list(JOIN missing "\n  " missing)
  list(JOIN extra "\n  " extra)
  message(FATAL_ERROR "The layer check over ${FIXTURE} missed:\n  ${missing}\nand refused besides:\n  ${extra}\n"
                      "Its output:\n${output}")
endif()
message(STATUS "The layer check refused each fault of ${FIXTURE}, and nothing else")
