# Shared compile settings for every target of the project.
function(sirenhound_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports false -Wrestrict positives inside <string> at -O3, and in the release build
    # of the tests false -Warray-bounds and -Wstringop-overflow/overread ones there too.
    target_compile_options(${target} PRIVATE -Wno-restrict
                           "$<$<CONFIG:Release>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
  endif()
  if(SIRENHOUND_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(SIRENHOUND_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Parsed once per target instead of once per file, for the targets of many files (a third off a
# clang build, a tenth off GCC's). Only headers from outside the project, so a change of ours
# never rebuilds everything.
function(sirenhound_precompile target)
  if(SIRENHOUND_PCH)
    target_precompile_headers(${target} PRIVATE
      <algorithm> <cmath> <functional> <map> <memory> <optional> <string> <string_view> <vector>
      <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp> ${ARGN})
  endif()
endfunction()

# A library made of every .cpp under the given folders.
function(sirenhound_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINK" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer with nothing in it yet still links like the others.
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  sirenhound_target_settings(${name})
  sirenhound_precompile(${name})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# Scripts and engine classes register themselves by name from static initialisers, so every
# object file of the layers must reach the executable: the layers are object libraries, and
# each executable links all of them directly (sirenhound_engine stands for its floors).
function(sirenhound_link_layers target)
  set(layers)
  foreach(layer ${ARGN})
    if(layer STREQUAL "sirenhound_engine")
      get_property(floors GLOBAL PROPERTY SIRENHOUND_ENGINE_OBJECTS)
      list(APPEND layers ${floors})
    else()
      list(APPEND layers ${layer})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE ${layers})
endfunction()
