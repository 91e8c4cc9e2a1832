# A replay killed and started again on the same profile: BEFORE ends with the
# line `kill`; AFTER then runs on the profile it left and is compared with
# the golden file as any replay is (run_replay.cmake, given as RUN_REPLAY).
# -D: SLOTPLAY, BEFORE, AFTER, GOLDEN, OUT, RUN_REPLAY
set(profile ${OUT}.profile)
file(REMOVE_RECURSE ${profile})
file(MAKE_DIRECTORY ${profile})
execute_process(COMMAND ${SLOTPLAY} --headless --script ${BEFORE} --profile ${profile}
                OUTPUT_FILE ${OUT}.before ERROR_FILE ${OUT}.before.err RESULT_VARIABLE rc)
file(STRINGS ${OUT}.before killed REGEX " killed$")
if(rc EQUAL 0 OR NOT killed)
  message(FATAL_ERROR "${BEFORE} was not killed (exit ${rc}); log: ${OUT}.before.err")
endif()
set(SCRIPT ${AFTER})
set(OPTIONS "--profile ${profile}")
include(${RUN_REPLAY})
