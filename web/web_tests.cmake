# The core's tests, built with emscripten and run under node on the real
# file system (NODERAWFS). Tests that need what a browser's module cannot
# have (a child process, a FIFO, file permissions) are left out by name,
# each with its reason, in VARDEKO_WEB_LEFT_OUT.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest googletest EXCLUDE_FROM_ALL)

find_program(NODE_EXECUTABLE node REQUIRED)

# folder: left-out tests, as a gtest negative filter
set(VARDEKO_WEB_LEFT_OUT_model "")
set(VARDEKO_WEB_LEFT_OUT_game
  # fork: a child killed in the middle of a write
  "KeptGame.AKilledWriteLeavesTheOldGameOrTheNewOneWhole"
  # mkfifo: a FIFO in the collection's folder
  "PuzzleLibraryTest.FilesThatCannotBeReadAreListedWithWhy")

foreach(folder model game)
  file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${VARDEKO_ROOT}/tests/${folder}/*.cpp)
  add_executable(test_${folder} ${TEST_SOURCES})
  target_link_libraries(test_${folder} PRIVATE vardeko_core vardeko_game gtest gtest_main gmock)
  target_compile_definitions(test_${folder} PRIVATE VARDEKO_SOURCE_DIR="${VARDEKO_ROOT}")
  set_target_properties(test_${folder} PROPERTIES SUFFIX .js)
  target_link_options(test_${folder} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=16MB -sINITIAL_MEMORY=64MB -sENVIRONMENT=node)
  list(JOIN VARDEKO_WEB_LEFT_OUT_${folder} ":" left_out)
  # emscripten 3.1.6's loader fetches the wasm with node's fetch, which
  # takes no file path: node's own file reading is used instead.
  add_test(NAME wasm_test_${folder}
    COMMAND ${NODE_EXECUTABLE} --no-experimental-fetch $<TARGET_FILE:test_${folder}> --gtest_filter=-${left_out}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endforeach()
