# Checks that every C++ file git tracks in SOURCE_DIR is in the repository's
# clang-format style. Run as: cmake -DSOURCE_DIR=<repository> -P check_format.cmake
include(${CMAKE_CURRENT_LIST_DIR}/tracked_files.cmake)
find_program(CLANG_FORMAT clang-format)
if(NOT CLANG_FORMAT)
  message(FATAL_ERROR "clang-format is missing (scripts/test installs it)")
endif()
tracked_files(files "*.cpp" "*.h")

execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
                WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE formatted)
if(NOT formatted EQUAL 0)
  message(FATAL_ERROR "files above are not in the repository's format; run clang-format -i on them")
endif()
