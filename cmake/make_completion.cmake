# Writes tarn's bash completion with tarn's commands and their options as
# tarn's command table gives them (tarn --commands), and the engines of its
# engines table (tarn --engines), so the completion
# offers what tarn knows. Run at the build as
#   cmake -DTARN=<tarn> -DINPUT=<tarn.bash.in> -DOUTPUT=<tarn.bash> -P make_completion.cmake

execute_process(COMMAND ${TARN} --commands OUTPUT_VARIABLE TARN_COMMANDS RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR TARN_COMMANDS STREQUAL "")
  message(FATAL_ERROR "make_completion: ${TARN} --commands failed (${status})")
endif()
string(STRIP "${TARN_COMMANDS}" TARN_COMMANDS)
# The engines --engine takes, as the engines table names them.
execute_process(COMMAND ${TARN} --engines OUTPUT_VARIABLE TARN_ENGINES RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR TARN_ENGINES STREQUAL "")
  message(FATAL_ERROR "make_completion: ${TARN} --engines failed (${status})")
endif()
string(STRIP "${TARN_ENGINES}" TARN_ENGINES)
string(REPLACE "\n" " " TARN_ENGINES "${TARN_ENGINES}")
configure_file(${INPUT} ${OUTPUT} @ONLY)
