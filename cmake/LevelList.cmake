# The code's levels, lowest first. A level may include and link only the levels before it.
# Read by the build (CMakeLists.txt) and by the include check (cmake/CheckLevels.cmake).
set(CM_LEVELS engine paint sound app screen ads scenes)
