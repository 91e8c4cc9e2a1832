# slot_layer(NAME [DEPS layer...] [EXTRA_SOURCES subfolder...] [LIBS lib...]
#            [SYSTEM_INCLUDES dir...]):
# the folder NAME becomes the object library slot_NAME, linked into libslot.so.
# Its include root (build/include_roots/NAME) holds one link, NAME -> the
# source folder, so `#include "NAME/..."` works inside the layer and in the
# layers that declare it in DEPS (directly or through another layer), and
# nowhere else.
function(slot_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPS;EXTRA_SOURCES;LIBS;SYSTEM_INCLUDES" ${ARGN})
  set(folder ${CMAKE_SOURCE_DIR}/${name})
  set(globs ${folder}/*.cpp)
  foreach(sub ${LAYER_EXTRA_SOURCES})
    list(APPEND globs ${folder}/${sub}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  if(sources)
    add_library(slot_${name} OBJECT ${sources})
    set(scope PUBLIC)
  else()
    # A folder with headers only (or none yet) still has its place in the layers.
    add_library(slot_${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(slot_${name} ${scope} ${root})
  if(LAYER_SYSTEM_INCLUDES)
    target_include_directories(slot_${name} SYSTEM ${scope} ${LAYER_SYSTEM_INCLUDES})
  endif()
  foreach(dep ${LAYER_DEPS})
    target_link_libraries(slot_${name} ${scope} slot_${dep})
  endforeach()
  if(LAYER_LIBS)
    target_link_libraries(slot_${name} ${scope} ${LAYER_LIBS})
  endif()
  target_link_libraries(slot PUBLIC slot_${name})
endfunction()
