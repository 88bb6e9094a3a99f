# Include check, run as `cmake -DROOT=<source dir> -P cmake/CheckLevels.cmake` (a CTest).
# Fails naming file:line for every #include "…" that reaches above its own level:
#   a level folder may include its own folder and the levels before it in CM_LEVELS;
#   tests/<level>/ may include what <level> may, plus tests/support and its own test folder;
#   tools/ (the content generator) includes none of the levels, and no level includes tools/ or tests/.
include(${CMAKE_CURRENT_LIST_DIR}/LevelList.cmake)
if(NOT ROOT)
  message(FATAL_ERROR "CheckLevels: pass -DROOT=<source dir>")
endif()

set(violations 0)

# check_folder(FOLDER ALLOWED...): every #include "x/…" in FOLDER whose first component names a
# level, tools or tests must have that first component in ALLOWED.
function(check_folder folder)
  set(allowed ${ARGN})
  set(guarded ${CM_LEVELS} tools tests)
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines)
    set(n 0)
    foreach(line IN LISTS lines)
      math(EXPR n "${n} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/")
        set(top ${CMAKE_MATCH_1})
        list(FIND guarded ${top} isGuarded)
        list(FIND allowed ${top} isAllowed)
        if(isGuarded GREATER -1 AND isAllowed EQUAL -1)
          file(RELATIVE_PATH rel ${ROOT} ${file})
          message(SEND_ERROR "${rel}:${n}: ${folder}/ must not include ${top}/ (\"${line}\")")
          math(EXPR violations "${violations} + 1")
        endif()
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
check_folder(tools contentgen)

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) reach above their level")
endif()
message(STATUS "Every include stays within its level")
