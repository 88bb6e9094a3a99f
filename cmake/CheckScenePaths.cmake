# Scene path check, run as `cmake -DROOT=<source dir> -P cmake/CheckScenePaths.cmake` (a CTest).
# scenes/ builds the tree and hands each component the objects it works with; app/, screen/ and ads/ do not
# find their neighbours by a path of the tree ("Canvas/..."). Fails naming file:line for every string literal
# that starts like such a path, outside comment lines and the lookups listed below.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "CheckScenePaths: pass -DROOT=<source dir>")
endif()

# Lookups not yet handed over, as "file|path": each names its file and the literal it may hold.
set(allowed)

set(violations 0)
foreach(folder app screen ads)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(RELATIVE_PATH rel ${ROOT} ${file})
    file(STRINGS ${file} lines)
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      if(line MATCHES "^[ \t]*//")
        continue()
      endif()
      string(REGEX MATCHALL "\"Canvas/[^\"]*\"" literals "${line}")
      foreach(literal IN LISTS literals)
        string(REGEX REPLACE "^\"(.*)\"$" "\\1" path "${literal}")
        if(NOT "${rel}|${path}" IN_LIST allowed)
          message(SEND_ERROR "${rel}:${n}: finds a neighbour by the scene path \"${path}\"; let scenes/ hand it over")
          math(EXPR violations "${violations} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} scene path(s) in app/, screen/ or ads/")
endif()
message(STATUS "No component below scenes/ looks its neighbours up by a scene path")
