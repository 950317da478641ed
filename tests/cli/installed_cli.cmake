# Run by ctest: installs the command line (its install component) into a
# scratch prefix, then starts the installed orvanta-cli from a shell with an
# empty environment (no PATH into the build, no library path) and checks its
# answer and its manual page.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --component cli --prefix ${SCRATCH}/usr
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

execute_process(COMMAND env -i /bin/sh -c "cd / && ${SCRATCH}/usr/bin/orvanta-cli calc astablev1"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "\nlblFreq: 0.929032 Hz\n" OR NOT err STREQUAL "")
  message(FATAL_ERROR "installed orvanta-cli calc: status ${status}\n${out}\n${err}")
endif()

execute_process(COMMAND env -i /bin/sh -c "${SCRATCH}/usr/bin/orvanta-cli solve AstableV1 --freq 1kHz --duty 60 --top 1 --json"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "\"designs\"")
  message(FATAL_ERROR "installed orvanta-cli solve: status ${status}\n${out}\n${err}")
endif()

set(man ${SCRATCH}/usr/share/man/man1/orvanta-cli.1.gz)
if(NOT EXISTS ${man})
  message(FATAL_ERROR "no manual page at ${man}")
endif()
execute_process(COMMAND sh -c "gzip -dc '${man}' | head -n 3" OUTPUT_VARIABLE head)
if(NOT head MATCHES "\\.TH ORVANTA-CLI 1")
  message(FATAL_ERROR "manual page does not start as one:\n${head}")
endif()
# No Qt in the command line's libraries.
execute_process(COMMAND ldd ${SCRATCH}/usr/bin/orvanta-cli OUTPUT_VARIABLE libraries)
if(libraries MATCHES "Qt")
  message(FATAL_ERROR "orvanta-cli links Qt:\n${libraries}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
