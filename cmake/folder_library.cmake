# One library per top folder: every .cpp below it (the list is re-read when files appear).
function(vexmoor_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # program/ holds executables' entry files, built by the folder's own CMakeLists.
  list(FILTER sources EXCLUDE REGEX "/program/")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One GoogleTest program per tests/<folder>, registered with ctest case by case.
function(vexmoor_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VEXMOOR_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    VEXMOOR_BUILD_DIR="${PROJECT_BINARY_DIR}"
    VEXMOOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VEXMOOR_ASSET_DIR=${PROJECT_BINARY_DIR}/asset")
endfunction()
