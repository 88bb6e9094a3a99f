# Tests of the browser build, run under node with the real file system (./web --tests): the ones whose
# outcome depends on how the libraries were built for WebAssembly, such as the pixel paths that must match
# SDL's scaler. The rest need fork(), FIFOs, a local HTTP server or the app's binary, which node lacks.
find_program(CM_NODE node REQUIRED)
cm_web_library(GTest::gtest libgtest.a)
set(cm_web_tests
  ${PROJECT_SOURCE_DIR}/tests/engine/graphics/StretchTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/scenes/RenderPathsTest.cpp)
add_executable(test_web ${cm_web_tests} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
target_include_directories(test_web PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/scenes)
target_link_libraries(test_web PRIVATE scenes test_support GTest::gtest)
target_compile_definitions(test_web PRIVATE CM_BINARY_DIR="${PROJECT_BINARY_DIR}" CM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_options(test_web PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=536870912 -sMAXIMUM_MEMORY=2147483648 -sPTHREAD_POOL_SIZE=8 -sPTHREAD_POOL_SIZE_STRICT=2
  -sTOTAL_STACK=5242880 -Wno-pthreads-mem-growth)
# The app's content folder is found as assets/ beside the working directory.
get_filename_component(cm_content_parent ${CM_WEB_CONTENT} DIRECTORY)
# Node's own fetch would take the .wasm file's path for a URL: without it the file is read from disk.
add_test(NAME WebRenderPaths COMMAND ${CM_NODE} --no-experimental-fetch $<TARGET_FILE:test_web>
  WORKING_DIRECTORY ${cm_content_parent})
