# Checks that CGAL's headers stay inside the bridge: run with cmake -P, given the C++
# compiler (CXX), the include folders a library linking cgal gets (INCLUDES, joined by
# "|"), the bridge's source folder (BRIDGE) and a scratch folder (WORK).
#  - Every header of private/ must not be found from a source that has only those folders.
#  - Every header beside the sources must be found there and must not reach CGAL's headers,
#    directly or through another header.
# Each header is preprocessed alone (-M), so a failure names it.
cmake_minimum_required(VERSION 3.18)
foreach(var CXX INCLUDES BRIDGE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

string(REPLACE "|" ";" include_dirs "${INCLUDES}")
set(include_flags)
foreach(dir ${include_dirs})
  list(APPEND include_flags "-I${dir}")
endforeach()
if(NOT "${BRIDGE}" IN_LIST include_dirs)
  message(FATAL_ERROR "The public include folders do not hold ${BRIDGE}: ${INCLUDES}")
endif()

file(MAKE_DIRECTORY ${WORK})
set(probe ${WORK}/probe.cc)

# Preprocesses a source that includes only the header; sets ok, out and err.
function(preprocess header)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++17 -M -x c++ ${include_flags} ${probe}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE error)
  if(rc EQUAL 0)
    set(ok TRUE PARENT_SCOPE)
  else()
    set(ok FALSE PARENT_SCOPE)
  endif()
  set(out "${output}" PARENT_SCOPE)
  set(err "${error}" PARENT_SCOPE)
endfunction()

set(failures 0)

file(GLOB private_headers RELATIVE ${BRIDGE}/private ${BRIDGE}/private/*.h)
if(NOT private_headers)
  message(FATAL_ERROR "No header in ${BRIDGE}/private")
endif()
foreach(header ${private_headers})
  preprocess(${header})
  string(REPLACE "." "\\." name "${header}")
  if(ok)
    message(SEND_ERROR "${header} is found from outside the bridge")
    math(EXPR failures "${failures} + 1")
  elseif(NOT err MATCHES "${name}'?:? (No such file or directory|file not found)")
    message(SEND_ERROR "${header} failed for another reason than not being found:\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

file(GLOB public_headers RELATIVE ${BRIDGE} ${BRIDGE}/*.h)
if(NOT public_headers)
  message(FATAL_ERROR "No header in ${BRIDGE}")
endif()
foreach(header ${public_headers})
  preprocess(${header})
  if(NOT ok)
    message(SEND_ERROR "${header} cannot be preprocessed with the public include folders:\n${err}")
    math(EXPR failures "${failures} + 1")
  elseif(out MATCHES "[/\\\\]CGAL[/\\\\][^ \n]*")
    message(SEND_ERROR "${header} reaches CGAL's headers (${CMAKE_MATCH_0}); it belongs in private/")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

list(LENGTH private_headers private_count)
list(LENGTH public_headers public_count)
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} header(s) break the bridge's boundary")
endif()
message(STATUS "${private_count} private headers hidden, ${public_count} public headers CGAL-free")
