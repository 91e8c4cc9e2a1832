# Configures the repository afresh in BINARY_DIR with the switches in OPTIONS
# (a ;-list of -D settings), to find a combination that no longer configures.
# Run as: cmake -DSOURCE_DIR=<repository> -DBINARY_DIR=<scratch> -DGENERATOR=<g> -DOPTIONS=<list> -P check_configure.cmake
file(REMOVE_RECURSE ${BINARY_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G ${GENERATOR} ${OPTIONS}
                RESULT_VARIABLE configured
                OUTPUT_QUIET
                ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${BINARY_DIR})
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the build does not configure with ${OPTIONS}:\n${errors}")
endif()
