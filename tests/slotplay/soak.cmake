# The long soak: slotplay's monkey for each seed FIRST to LAST, SECONDS of game
# time each; the first seed with a violation fails the test.
# -D: SLOTPLAY, FIRST, LAST, SECONDS
foreach(seed RANGE ${FIRST} ${LAST})
  execute_process(COMMAND ${SLOTPLAY} --headless --monkey ${SECONDS} --seed ${seed}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  message("${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "soak: seed ${seed} failed (exit ${rc})")
  endif()
endforeach()
