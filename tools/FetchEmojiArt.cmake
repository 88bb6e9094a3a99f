# Fetches the pinned SVG emoji art for the stickers into a cache that several build folders share:
#   cmake -DURL=... -DSHA256=... -DARCHIVE=file.tgz -DFOLDER=dir -DSTATUS=file -P FetchEmojiArt.cmake
# The archive is downloaded only when the cache has no copy with the pinned checksum, and it
# is used only after its checksum matches. FOLDER then holds the archive's package folder.
# STATUS is rewritten only when it changes ("verified <sha256>" or "unavailable"), so the
# content is generated again exactly when the art appears or goes.
# A failed download or a wrong checksum is a warning, not an error: the stickers then come
# from the emoji font, and the next build tries again.
# Build folders that check the cache at the same time take turns: one downloads, the others find its copy.
cmake_minimum_required(VERSION 3.25)

function(emoji_art_hash_ok file result)
  set(${result} FALSE PARENT_SCOPE)
  if(EXISTS "${file}")
    file(SHA256 "${file}" actual)
    if(actual STREQUAL SHA256)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

get_filename_component(cache "${ARCHIVE}" DIRECTORY)
get_filename_component(status_folder "${STATUS}" DIRECTORY)
file(MAKE_DIRECTORY "${cache}" "${status_folder}")
file(LOCK "${cache}" DIRECTORY GUARD PROCESS TIMEOUT 900 RESULT_VARIABLE locked)
if(NOT locked EQUAL 0)
  message(WARNING "Sticker art: the cache ${cache} stayed locked (${locked}); checking it anyway")
endif()

set(status "unavailable")
emoji_art_hash_ok("${ARCHIVE}" cached)
if(NOT cached)
  file(REMOVE "${ARCHIVE}")
  message(STATUS "Downloading the sticker art ${URL}")
  file(DOWNLOAD "${URL}" "${ARCHIVE}.part" STATUS result TLS_VERIFY ON TIMEOUT 300 INACTIVITY_TIMEOUT 30)
  list(GET result 0 code)
  list(GET result 1 text)
  if(NOT code EQUAL 0)
    message(WARNING "Sticker art: download of ${URL} failed (${text}); the stickers fall back to the emoji font")
  else()
    file(SHA256 "${ARCHIVE}.part" actual)
    if(actual STREQUAL SHA256)
      file(RENAME "${ARCHIVE}.part" "${ARCHIVE}")
      set(cached TRUE)
    else()
      message(WARNING "Sticker art: ${URL} has checksum ${actual}, not the pinned ${SHA256}; "
                      "it is not used and the stickers fall back to the emoji font")
    endif()
  endif()
  file(REMOVE "${ARCHIVE}.part")
endif()

if(cached)
  set(marker "${FOLDER}/.verified-${SHA256}")
  if(NOT EXISTS "${marker}")
    file(REMOVE_RECURSE "${FOLDER}" "${FOLDER}.unpack")
    file(ARCHIVE_EXTRACT INPUT "${ARCHIVE}" DESTINATION "${FOLDER}.unpack")
    if(IS_DIRECTORY "${FOLDER}.unpack/package")
      file(RENAME "${FOLDER}.unpack/package" "${FOLDER}")
      file(TOUCH "${marker}")
    else()
      message(WARNING "Sticker art: ${ARCHIVE} has no package folder; the stickers fall back to the emoji font")
    endif()
    file(REMOVE_RECURSE "${FOLDER}.unpack")
  endif()
  if(EXISTS "${marker}")
    set(status "verified ${SHA256}")
  endif()
endif()

set(old "")
if(EXISTS "${STATUS}")
  file(READ "${STATUS}" old)
endif()
if(NOT old STREQUAL status)
  file(WRITE "${STATUS}" "${status}")
endif()
