# cmake -DCPACK=... -DBUILD_DIR=... -DOUTPUT=... -P build_package.cmake
# The package tests' fixture: the Debian package of the build, anew into
# OUTPUT, so that no package of an earlier version is left beside it.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUTPUT}
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${status}")
endif()
