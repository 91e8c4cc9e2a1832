# Refuses an include that climbs out of its folder ("../lobby/x.h"): the
# layers are kept apart by the include roots each one is given, and a path
# relative to the including file would reach past them unseen.
# Run as: cmake -DSOURCE_DIR=<repository> -P check_includes.cmake (every C++
# file git tracks there), or with -DFILES=<list> for those files.
if(NOT DEFINED FILES)
  find_program(GIT git)
  if(NOT GIT)
    message(FATAL_ERROR "git is missing (scripts/test installs it)")
  endif()
  execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h" "*.c"
                  WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE FILES
                  RESULT_VARIABLE listed
                  ERROR_QUIET)
  if(NOT listed EQUAL 0)
    message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the check reads the files git tracks")
  endif()
  string(STRIP "${FILES}" FILES)
  string(REPLACE "\n" ";" FILES "${FILES}")
endif()

set(found "")
foreach(file ${FILES})
  file(STRINGS ${SOURCE_DIR}/${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
  foreach(line ${climbing})
    string(APPEND found "${file}: ${line}\n")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes that climb out of their folder (name the file from the repository's root, "
                      "as \"frame/x.h\", through a layer the folder may use):\n${found}")
endif()
