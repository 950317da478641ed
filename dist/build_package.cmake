# Included by the package checks run from ctest: builds the .deb with cpack
# into the scratch folder `scratch` and sets `deb` to its path.
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})
execute_process(COMMAND cpack -G DEB -B ${scratch} --config ${BINARY_DIR}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB deb ${scratch}/orvanta_${VERSION}_*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one orvanta_${VERSION}_<arch>.deb in ${scratch}, found: ${deb}")
endif()
