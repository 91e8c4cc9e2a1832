# Checks that every C++ file git tracks in SOURCE_DIR is in the repository's
# clang-format style. Run as: cmake -DSOURCE_DIR=<repository> -P check_format.cmake
find_program(CLANG_FORMAT clang-format)
find_program(GIT git)
if(NOT CLANG_FORMAT OR NOT GIT)
  message(FATAL_ERROR "clang-format or git is missing (scripts/test installs them)")
endif()

execute_process(COMMAND ${GIT} ls-files -- "*.cpp" "*.h"
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE files
                RESULT_VARIABLE listed
                ERROR_QUIET)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: the check reads the files git tracks")
endif()
string(STRIP "${files}" files)
string(REPLACE "\n" ";" files "${files}")

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE formatted)
if(NOT formatted EQUAL 0)
  message(FATAL_ERROR "files above are not in the repository's format; run clang-format -i on them")
endif()
