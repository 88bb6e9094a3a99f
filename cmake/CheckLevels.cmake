# Include check, run as `cmake -DROOT=<source dir> -P cmake/CheckLevels.cmake` (a CTest).
# Fails naming file:line for every #include that reaches above its own level:
#   a level folder may include its own folder and the levels before it in CM_LEVELS;
#   only engine/ includes the platform libraries' headers (SDL, curl, libpng, libwebp, nlohmann-json);
#   tests/<level>/ may include what <level> may, plus tests/support and its own test folder;
#   tests/support/ sits on the paint level; tests/tools/ includes the generator and tests/support;
#   tools/ (the content generator) includes none of the levels, and no level includes tools/ or tests/.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LevelList.cmake)
if(NOT ROOT)
  message(FATAL_ERROR "CheckLevels: pass -DROOT=<source dir>")
endif()

set(violations 0)

# check_folder(FOLDER ALLOWED...): every #include of a file in FOLDER whose first component names a
# level, tools or tests must have that first component in ALLOWED. An include that exists relative to the
# including file ("../screen/X.h", "Fixture.h") is judged by where it lands; under tests/, a landing place
# is named relative to tests/, as the test binaries include it.
function(check_folder folder)
  set(allowed ${ARGN})
  set(guarded ${CM_LEVELS} tools tests)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    get_filename_component(here ${file} DIRECTORY)
    file(STRINGS ${file} lines)
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
        continue()
      endif()
      set(path ${CMAKE_MATCH_1})
      file(RELATIVE_PATH rel ${ROOT} ${file})
      if(folder IN_LIST CM_LEVELS AND NOT folder STREQUAL "engine" AND path MATCHES "^(SDL|curl/|png\\.h|webp/|nlohmann/)")
        message(SEND_ERROR "${rel}:${n}: only engine/ includes the platform libraries (\"${line}\")")
        math(EXPR violations "${violations} + 1")
      endif()
      if(EXISTS ${here}/${path} AND NOT IS_DIRECTORY ${here}/${path})
        get_filename_component(landing ${here}/${path} ABSOLUTE)
        file(RELATIVE_PATH path ${ROOT} ${landing})
        if(path MATCHES "^tests/(.+)$" AND folder MATCHES "^tests/")
          set(path ${CMAKE_MATCH_1})
        endif()
      endif()
      if(NOT path MATCHES "^([^/]+)/")
        continue()
      endif()
      set(top ${CMAKE_MATCH_1})
      if(top IN_LIST guarded AND NOT top IN_LIST allowed)
        message(SEND_ERROR "${rel}:${n}: ${folder}/ must not include ${top}/ (\"${line}\")")
        math(EXPR violations "${violations} + 1")
      endif()
    endforeach()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

set(below "")
foreach(level ${CM_LEVELS})
  check_folder(${level} ${below} ${level})
  # Tests include through tests/ as their root: the levels, plus the test folders themselves.
  check_folder(tests/${level} ${below} ${level} support)
  list(APPEND below ${level})
endforeach()
# The shared test support sits on the paint level.
check_folder(tests/support engine paint support)
check_folder(tests/tools tools contentgen support)
check_folder(tools tools contentgen)

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) reach above their level")
endif()
message(STATUS "Every include stays within its level")
