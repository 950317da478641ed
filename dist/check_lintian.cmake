# Run by ctest: builds the package into a scratch folder of its own and runs
# lintian on it. Any error (E:) or warning (W:) fails; lintian's full output
# is printed either way.
set(scratch ${BINARY_DIR}/package-lintian)
include(${CMAKE_CURRENT_LIST_DIR}/build_package.cmake)

find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian is not installed (make deps installs it)")
endif()
# --fail-on none: the verdict is taken from the tags below, the same for every
# lintian version.
execute_process(COMMAND ${LINTIAN} --fail-on none --no-cfg ${deb}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "lintian ${deb}:\n${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lintian did not run (exit ${status})")
endif()
if(out MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian reports errors or warnings")
endif()
