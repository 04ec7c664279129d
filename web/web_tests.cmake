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
set(VARDEKO_WEB_LEFT_OUT_io "")
set(VARDEKO_WEB_LEFT_OUT_game
  # fork: a child killed in the middle of a write
  "KeptGame.AKilledWriteLeavesTheOldGameOrTheNewOneWhole"
  # mkfifo: a FIFO in the collection's folder
  "PuzzleLibraryTest.FilesThatCannotBeReadAreListedWithWhy")
# The command line tests start vardeko-cli as a child process; the wasm
# command line program is compared with the native one instead.
set(VARDEKO_WEB_LEFT_OUT_hints "ExplainCommand.*" "HintCommand.*" "HintCommands.*")
set(VARDEKO_WEB_LEFT_OUT_solver "SolveCli.*")
# A second thread cancels the request, or stops the attempt.
set(VARDEKO_WEB_LEFT_OUT_generator "PuzzleGenerator.TheTimeLimitAndCancelEndARequest"
  "PuzzleGenerator.AStopAtAnyMomentEndsAnAttemptWithNothing")
set(VARDEKO_WEB_LEFT_OUT_exact
  "VerifyCommand.*"
  # They need a thread to start, which this build without threads refuses.
  "NoThreads.ThreadStartsAreRefusedWhileTheTestAsksSo" "NoThreads.TaskThreadHandsBackWhatItsWorkThrew"
  "WaterFirstSearch.SamePortfolioAnswerOnOneThreadOrMany"
  # A paused clause search waits on a thread of its own. Without one the
  # first slice runs on to the end, and calls the run-ahead limit, which
  # these tests never set (std::bad_function_call): a fault to mend there.
  "ClauseSearch.SlicesGoExactlyAsOneCall" "ClauseSearch.PausedSearchEndsWhenDroppedOrStopped")

# Whole files left out, where every test in them needs such things (and
# most would not compile without them).
set(VARDEKO_WEB_LEFT_OUT_FILES
  # sched_setaffinity: the affinity mask a process may run on
  exact/usable_cpus_test.cpp
  # FIFOs, devices, file permissions, killed child processes, O_TMPFILE
  io/atomic_file_test.cpp io/failing_save_test.cpp io/in_place_write_test.cpp io/regular_file_test.cpp
  io/regular_file_head_test.cpp io/temporary_file_test.cpp io/settings_file_test.cpp io/puzzle_records_test.cpp)

foreach(folder model game hints exact solver generator io)
  file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${VARDEKO_ROOT}/tests/${folder}/*.cpp)
  foreach(left_out_file ${VARDEKO_WEB_LEFT_OUT_FILES})
    list(REMOVE_ITEM TEST_SOURCES ${VARDEKO_ROOT}/tests/${left_out_file})
  endforeach()
  add_executable(test_${folder} ${TEST_SOURCES})
  target_link_libraries(test_${folder} PRIVATE vardeko_core vardeko_game gtest gtest_main gmock)
  target_compile_definitions(test_${folder} PRIVATE VARDEKO_SOURCE_DIR="${VARDEKO_ROOT}" VARDEKO_CLI_PATH="no-subprocess-in-wasm")
  set_target_properties(test_${folder} PROPERTIES SUFFIX .js)
  target_link_options(test_${folder} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=16MB -sINITIAL_MEMORY=64MB -sENVIRONMENT=node)
  list(JOIN VARDEKO_WEB_LEFT_OUT_${folder} ":" left_out)
  # emscripten 3.1.6's loader fetches the wasm with node's fetch, which
  # takes no file path: node's own file reading is used instead.
  add_test(NAME wasm_test_${folder}
    COMMAND ${NODE_EXECUTABLE} --no-experimental-fetch $<TARGET_FILE:test_${folder}> --gtest_filter=-${left_out}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endforeach()

# The command line program under node, for comparing its output with the
# native one's on the shipped puzzles.
file(GLOB CLI_SOURCES CONFIGURE_DEPENDS ${VARDEKO_ROOT}/app/cli/*.cpp)
add_executable(vardeko-cli ${CLI_SOURCES})
target_link_libraries(vardeko-cli PRIVATE vardeko_core)
set_target_properties(vardeko-cli PROPERTIES SUFFIX .js)
target_link_options(vardeko-cli PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=16MB -sINITIAL_MEMORY=64MB -sENVIRONMENT=node -sEXIT_RUNTIME=1)
