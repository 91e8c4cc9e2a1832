# Refuses an include that climbs out of its folder ("../lobby/x.h"): the
# layers are kept apart by the include roots each one is given, and a path
# relative to the including file would reach past them unseen.
# Run as: cmake -DSOURCE_DIR=<repository> -P check_includes.cmake (every C++
# file git tracks there), or with -DFILES=<list> for those files.
if(NOT DEFINED FILES)
  include(${CMAKE_CURRENT_LIST_DIR}/tracked_files.cmake)
  tracked_files(FILES "*.cpp" "*.h" "*.c")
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
