# Checks the engine's layering; run as a script:
#   cmake -DLAYERS_FILE=<build>/engine_layers.cmake -DSOURCE_DIR=<repo> -P CheckEngineLayers.cmake
#
# 1. The layer libraries link each other without a cycle.
# 2. Every engine folder belongs to exactly one layer.
# 3. A file includes engine headers only from its own layer or from layers its layer links,
#    directly or through others; so the include graph of the folders has no cycle either.
# 4. Headers of the wrapped libraries (SDL2, Box2D, SQLite, libcurl) appear in an engine
#    header only under a detail/ folder, and only a folder's own files include its detail/ headers.
# Every fault found is listed; the script fails when there is any.

cmake_minimum_required(VERSION 3.25)
include(${LAYERS_FILE})
set(engine_dir ${SOURCE_DIR}/engine)
set(faults "")

# Folder → layer.
foreach(layer ${LAYERS})
  foreach(folder ${LAYER_${layer}_FOLDERS})
    if(DEFINED folder_layer_${folder})
      list(APPEND faults "engine/${folder} is built into ${folder_layer_${folder}} and ${layer}")
    endif()
    set(folder_layer_${folder} ${layer})
  endforeach()
endforeach()

# Layers each layer reaches through its links; a layer that reaches itself is on a cycle.
foreach(layer ${LAYERS})
  set(reach "")
  set(queue ${LAYER_${layer}_LINKS})
  while(queue)
    list(POP_FRONT queue next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND queue ${LAYER_${next}_LINKS})
    endif()
  endwhile()
  if(layer IN_LIST reach)
    list(JOIN reach ", " reach_text)
    list(APPEND faults "${layer} reaches itself through its links: ${reach_text}")
  endif()
  set(reach_${layer} ${reach})
endforeach()

file(GLOB_RECURSE engine_files RELATIVE ${engine_dir} ${engine_dir}/*.h ${engine_dir}/*.cpp)
set(unplaced "")
foreach(file ${engine_files})
  string(REGEX REPLACE "/.*" "" folder "${file}")
  if(NOT DEFINED folder_layer_${folder})
    if(NOT folder IN_LIST unplaced)
      list(APPEND unplaced ${folder})
      list(APPEND faults "engine/${folder} belongs to no layer")
    endif()
    continue()
  endif()
  set(layer ${folder_layer_${folder}})
  file(STRINGS ${engine_dir}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    if(line MATCHES "\"engine/([^/\"]+)/([^\"]*)\"")
      set(target_folder ${CMAKE_MATCH_1})
      set(target_path ${CMAKE_MATCH_2})
      set(target_layer "${folder_layer_${target_folder}}")
      if(target_layer AND NOT target_layer STREQUAL layer AND NOT target_layer IN_LIST
                                                             reach_${layer})
        string(CONCAT fault "engine/${file} (${layer}) includes engine/${target_folder}/"
                            "${target_path} (${target_layer}), a layer it does not link")
        list(APPEND faults "${fault}")
      endif()
      if(target_path MATCHES "(^|/)detail/" AND NOT target_folder STREQUAL folder)
        list(APPEND faults "engine/${file} includes a private header: ${target_folder}/${target_path}")
      endif()
    elseif(file MATCHES "\\.h$" AND NOT file MATCHES "/detail/"
           AND line MATCHES "<(SDL[^>]*|box2d/[^>]*|sqlite3\\.h|curl/[^>]*)>")
      list(APPEND faults "engine/${file} is a public header but includes <${CMAKE_MATCH_1}>")
    endif()
  endforeach()
endforeach()

# Outside the engine, nobody includes an engine detail/ header.
foreach(tree app game examples)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${tree}/*.h
       ${SOURCE_DIR}/${tree}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "\"engine/[^\"]*/detail/")
    foreach(line ${includes})
      list(APPEND faults "${file} includes a private engine header: ${line}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Engine layering is broken:\n  ${text}")
endif()
list(LENGTH LAYERS count)
message(STATUS "Engine layers: ${count} libraries, no cycle, every include goes down")
