# One static library per folder under src/. Debug lines are printed under a name
# made from __FILE__, so every source must read as src/<File>.cc whatever its folder.
function(brelvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  add_library(${name} STATIC ${sources} ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  target_compile_options(${name} PRIVATE
    -fmacro-prefix-map=${CMAKE_CURRENT_SOURCE_DIR}/=src/
    -fmacro-prefix-map=${CMAKE_CURRENT_BINARY_DIR}/=src/)
  if(ARG_DEPENDS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()
