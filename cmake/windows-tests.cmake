# The core's test programs built for Windows (cmake/mingw-w64.cmake) and run under Wine by
# scripts/test-windows. Included by tests/CMakeLists.txt instead of find_package(GTest).

# GoogleTest from the distribution's source package (googletest: /usr/src/googletest), built
# with the cross compiler like everything else, so that nothing is downloaded.
set(VK2L_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the Windows tests")
if(NOT EXISTS "${VK2L_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt")
  message(FATAL_ERROR "The Windows tests build GoogleTest from its sources, which are not in ${VK2L_GOOGLETEST_SOURCE_DIR} "
                      "(Debian package googletest; scripts/setup installs it).")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VK2L_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# (its CMake files define the GTest::gtest and GTest::gtest_main names the suites link with)

# A program's first start under Wine may wait for the prefix's services to come up.
set(VK2L_TEST_DISCOVERY_TIMEOUT 60)

# Test sources that do not compile for Windows yet (paths below tests/), left out of their test
# programs, which build and run under Wine with the rest. Empty this list as they become
# portable; nothing else in the build leaves a test out.
set(VK2L_WINDOWS_PENDING_TESTS)

# The sources' paths below tests/ that VK2L_WINDOWS_PENDING_TESTS names, for sources given
# relative to folder.
function(vk2l_windows_pending_sources out folder)
  set(pending)
  foreach(source IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE)
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${PROJECT_SOURCE_DIR}/tests" OUTPUT_VARIABLE relative)
    if(relative IN_LIST VK2L_WINDOWS_PENDING_TESTS)
      list(APPEND pending "${relative}")
    endif()
  endforeach()
  set(${out} "${pending}" PARENT_SCOPE)
endfunction()

# Called at the end of tests/CMakeLists.txt, when every suite has all its sources. A suite none
# of whose sources compile was left out of the build when it was defined (vk2l_test_suite).
function(vk2l_leave_out_windows_pending_tests)
  get_property(suites GLOBAL PROPERTY VK2L_TEST_SUITES)
  foreach(suite IN LISTS suites)
    get_target_property(sources ${suite} SOURCES)
    get_target_property(folder ${suite} SOURCE_DIR)
    vk2l_windows_pending_sources(pending "${folder}" ${sources})
    set(kept)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE)
      cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${PROJECT_SOURCE_DIR}/tests" OUTPUT_VARIABLE relative)
      if(relative IN_LIST pending)
        message(STATUS "Windows build of ${suite}: leaves out tests/${relative} (VK2L_WINDOWS_PENDING_TESTS)")
      else()
        list(APPEND kept "${source}")
      endif()
    endforeach()
    set_property(TARGET ${suite} PROPERTY SOURCES ${kept})
  endforeach()
endfunction()
