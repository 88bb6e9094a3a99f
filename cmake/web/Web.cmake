# The browser build (emcmake; see the web script): the libraries come from cmake/web/deps.sh as static
# archives linked by path (emscripten's -lSDL2 style names would pick its downloadable ports), and the
# content comes from the native content generator's output folder, CM_WEB_CONTENT.
set(CM_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries built by cmake/web/deps.sh")
set(CM_WEB_CONTENT "" CACHE PATH "The native content generator's assets folder")
if(NOT IS_DIRECTORY "${CM_WEB_DEPS}/lib" OR NOT IS_DIRECTORY "${CM_WEB_CONTENT}")
  message(FATAL_ERROR "The browser build needs CM_WEB_DEPS and CM_WEB_CONTENT (run ./web --build)")
endif()

# Every object shares one memory with the worker threads (autosave and snapshot writers, the texture scaler).
add_compile_options(-pthread -fexceptions -msimd128 -msse2)
add_link_options(-pthread -fexceptions)

# libc++ of this toolchain has no <coroutine>: the engine's own header stands in.
include(CheckIncludeFileCXX)
check_include_file_cxx(coroutine CM_HAVE_COROUTINE)
if(NOT CM_HAVE_COROUTINE)
  include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/engine/platform/web/include)
endif()

function(cm_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND ${CM_WEB_DEPS}/lib/)
  # Not as system folders: those come after emscripten's own SDL 1 headers, whose SDL.h would be found first.
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}" IMPORTED_NO_SYSTEM ON
    INTERFACE_INCLUDE_DIRECTORIES "${CM_WEB_DEPS}/include/SDL2;${CM_WEB_DEPS}/include")
endfunction()
cm_web_library(ZLIB::ZLIB libz.a)
cm_web_library(PNG::PNG libpng16.a libz.a)
cm_web_library(SDL2::SDL2 libSDL2.a)
cm_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a libz.a)
cm_web_library(SDL2_image::SDL2_image libSDL2_image.a libpng16.a libz.a)
cm_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
# Header only; deps.sh links the system's headers into the prefix.
cm_web_library(nlohmann_json::nlohmann_json)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# cm_web_site(TARGET): links TARGET as the site's index.html (with its .js, .wasm, .data and worker files) in
# CM_WEB_SITE. The page (webpage/shell.html, its glue webpage/page.js) comes from webpage/ when it is there, else
# from the bare page beside this file. The review sheets, the contact sheet, the home-screen icons and all but the
# first preview of each group are never read by the app: they stay out of the preloaded data.
set(CM_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the site is written")
function(cm_web_site target)
  set(shell ${PROJECT_SOURCE_DIR}/webpage/shell.html)
  if(NOT EXISTS ${shell})
    set(shell ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/shell.html)
  endif()
  set(settings ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/link-settings.txt)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${CM_WEB_SITE})
  # Settings whose values hold '$' or quotes go through a response file, which CMake passes untouched.
  target_link_options(${target} PRIVATE "@${settings}" "SHELL:--shell-file ${shell}"
    "SHELL:--preload-file ${CM_WEB_CONTENT}@/assets"
    "SHELL:--exclude-file ${CM_WEB_CONTENT}/review" "SHELL:--exclude-file ${CM_WEB_CONTENT}/contact_sheet.png"
    "SHELL:--exclude-file ${CM_WEB_CONTENT}/appicon"
    # Of the previews the app shows only each group's first (the picture wall draws the pictures themselves).
    "SHELL:--exclude-file ${CM_WEB_CONTENT}/previews/*/0[1-9].png"
    "SHELL:--exclude-file ${CM_WEB_CONTENT}/previews/*/[1-9][0-9].png")
  # The app's font is read from the system's fonts-comic-neue paths (engine/ui/Text.h); the page gets the
  # same files at the same paths.
  foreach(font ComicNeue-Regular.otf ComicNeue-Bold.otf)
    set(path /usr/share/fonts/opentype/comic-neue/${font})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${path} is missing (Debian's fonts-comic-neue)")
    endif()
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${path}@${path}")
  endforeach()
  set(depends ${settings} ${shell})
  if(EXISTS ${PROJECT_SOURCE_DIR}/webpage/page.js)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/webpage/page.js")
    list(APPEND depends ${PROJECT_SOURCE_DIR}/webpage/page.js)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${depends})
endfunction()
