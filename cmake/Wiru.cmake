# wiru_library(NAME [DEPS lib ...]): a static library from every .cpp/.h of the current folder.
function(wiru_library name)
  cmake_parse_arguments(W "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${W_DEPS})
endfunction()

# wiru_test(NAME [DEPS lib ...]): one GoogleTest program from every .cpp of the current folder.
function(wiru_test name)
  cmake_parse_arguments(W "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${W_DEPS} wiru_test_main GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FIREBIRD=${CMAKE_BINARY_DIR}/firebird;WIRU_SOURCE_DIR=${CMAKE_SOURCE_DIR};WIRU_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()
