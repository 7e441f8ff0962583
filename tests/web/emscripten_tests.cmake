# The test suites built as WebAssembly and run under node (the toolchain's
# emulator): GoogleTest compiled from Debian's sources with the same
# compiler, exceptions on for the tests and the script host (whose
# EndProgram throws ProgramEnded), and the real file system for the
# pictures the tests open. The game's own libraries stay as the site builds
# them.
set(CUERPO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${CUERPO_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are missing: apt-get install googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${CUERPO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(target gtest gtest_main)
  target_compile_options(${target} PRIVATE -Wno-error)
  target_compile_options(${target} PUBLIC -fexceptions)
endforeach()
if(NOT TARGET GTest::gtest)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

target_compile_options(cuerpo_script_host PUBLIC -fexceptions)
string(APPEND CMAKE_EXE_LINKER_FLAGS
       " -fexceptions -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1"
       " -Wl,--wrap=getpid")
add_library(cuerpo_node_process STATIC ${CMAKE_CURRENT_LIST_DIR}/node_process.cpp)
link_libraries(cuerpo_node_process)
