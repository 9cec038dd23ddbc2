# The helpers shared by the tests, and the generators' oracles, which the stress program, the
# benchmarks and the screenshot probe also use. Included by the desktop's tests and by the
# browser's, so that both build the same library.
find_package(Qt6 REQUIRED COMPONENTS Test)

set(support_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(kestrin1_test_support STATIC
  ${support_dir}/test_support.cpp ${support_dir}/test_support.h
  ${support_dir}/generator_checks.cpp ${support_dir}/generator_checks.h
  ${support_dir}/builder_checks.cpp ${support_dir}/builder_checks.h)
target_link_libraries(kestrin1_test_support PUBLIC kestrin1_app Qt6::Test)
target_include_directories(kestrin1_test_support PUBLIC ${support_dir})
target_compile_definitions(kestrin1_test_support PRIVATE KESTRIN1_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# What the builds of other platforms are compared with, to the byte (tests/dumps/compare_dumps.sh):
# the desktop build's dump programs (tests/dumps/), which tools/web and tools/windows build first,
# and the seeds of the exercise dump (the first, how many, and the exercises of each type per seed).
set(KESTRIN1_DESKTOP_DUMPS ${PROJECT_SOURCE_DIR}/build/tests
    CACHE PATH "The desktop build's folder of number_text_dump and exercise_dump")
set(KESTRIN1_EXERCISE_DUMP_RANGE 102400 60 50)
set(KESTRIN1_COMPARE_DUMPS ${PROJECT_SOURCE_DIR}/tests/dumps/compare_dumps.sh)
