# Runs one replay script and compares its transcript byte for byte with the
# golden file; with SLOT_UPDATE_GOLDEN=1 it rewrites the golden file instead.
# -D: SLOTPLAY, SCRIPT, GOLDEN, OUT, OPTIONS (blank separated)
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND ${SLOTPLAY} --headless --script ${SCRIPT} ${options}
                OUTPUT_FILE ${OUT} ERROR_FILE ${OUT}.err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(STRINGS ${OUT}.err errors REGEX "^(error|slotplay)")
  list(JOIN errors "\n" errors)
  message(FATAL_ERROR "slotplay exited with ${rc} on ${SCRIPT}\n${errors}\n(full log: ${OUT}.err)")
endif()

if("$ENV{SLOT_UPDATE_GOLDEN}" STREQUAL "1")
  file(COPY_FILE ${OUT} ${GOLDEN})
  message(STATUS "rewrote ${GOLDEN}")
  return()
endif()

if(NOT EXISTS ${GOLDEN})
  message(FATAL_ERROR "no golden file ${GOLDEN}; run with SLOT_UPDATE_GOLDEN=1 and review it")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${GOLDEN} RESULT_VARIABLE differ)
if(differ)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u ${GOLDEN} ${OUT} OUTPUT_VARIABLE shown)
  endif()
  message(FATAL_ERROR "transcript differs from ${GOLDEN}:\n${shown}")
endif()
