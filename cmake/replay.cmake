# Replay-script tests: each script runs through the built slotplay and its
# transcript is compared byte for byte with golden/<name>.golden beside it
# (SLOT_UPDATE_GOLDEN=1 rewrites the golden instead). A script may name extra
# slotplay options on a line "# options: ...".

set(SLOT_RUN_REPLAY ${CMAKE_CURRENT_LIST_DIR}/run_replay.cmake)
set(SLOT_RUN_RESTARTED_REPLAY ${CMAKE_CURRENT_LIST_DIR}/run_restarted_replay.cmake)

# slot_replay_test(PREFIX NAME SCRIPT): one test PREFIX.NAME.
function(slot_replay_test prefix name script)
  file(STRINGS ${script} option_lines REGEX "^# options:")
  string(REPLACE "# options:" "" options "${option_lines}")
  string(STRIP "${options}" options)
  add_test(NAME ${prefix}.${name}
           COMMAND ${CMAKE_COMMAND} -DSLOTPLAY=$<TARGET_FILE:slotplay> -DSCRIPT=${script}
                   -DGOLDEN=${CMAKE_CURRENT_SOURCE_DIR}/golden/${name}.golden
                   -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${name}.out "-DOPTIONS=${options}"
                   -P ${SLOT_RUN_REPLAY})
  set_tests_properties(${prefix}.${name} PROPERTIES ENVIRONMENT "SLOT_ASSETS=${SLOT_ASSET_ROOT}")
endfunction()

# slot_replay_tests(PREFIX): a test for every *.script of the calling folder,
# and for every replay killed by the system and started again: NAME.before
# ends with `kill`, NAME.after runs on the profile it left (golden/NAME.golden).
function(slot_replay_tests prefix)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.script)
  foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    slot_replay_test(${prefix} ${name} ${script})
  endforeach()
  file(GLOB killed CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.before)
  foreach(before ${killed})
    get_filename_component(name ${before} NAME_WE)
    add_test(NAME ${prefix}.${name}
             COMMAND ${CMAKE_COMMAND} -DSLOTPLAY=$<TARGET_FILE:slotplay> -DBEFORE=${before}
                     -DAFTER=${CMAKE_CURRENT_SOURCE_DIR}/${name}.after
                     -DGOLDEN=${CMAKE_CURRENT_SOURCE_DIR}/golden/${name}.golden
                     -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${name}.out -DRUN_REPLAY=${SLOT_RUN_REPLAY}
                     -P ${SLOT_RUN_RESTARTED_REPLAY})
    set_tests_properties(${prefix}.${name} PROPERTIES ENVIRONMENT "SLOT_ASSETS=${SLOT_ASSET_ROOT}")
  endforeach()
endfunction()
