# tracked_files(OUT PATTERN...): the files git tracks under SOURCE_DIR that
# match the patterns, as a list; a tree that is no git checkout stops the check.
function(tracked_files out)
  find_program(GIT git)
  if(NOT GIT)
    message(FATAL_ERROR "git is missing (scripts/test installs it)")
  endif()
  execute_process(COMMAND ${GIT} ls-files -- ${ARGN}
                  WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE files
                  RESULT_VARIABLE listed
                  ERROR_QUIET)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the check reads the files git tracks")
  endif()
  string(STRIP "${files}" files)
  string(REPLACE "\n" ";" files "${files}")
  set(${out} "${files}" PARENT_SCOPE)
endfunction()
