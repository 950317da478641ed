# Run by ctest: what `make run` would do (make -n), for this build folder. It
# builds both programs, by name, never the whole tree with its tests and
# fuzzers, and starts the calculator. What it installs, resolved by apt-get on
# an empty system, holds no package that only the tests and tools need.
# Arguments: SOURCE_DIR, BINARY_DIR.
cmake_minimum_required(VERSION 3.25)
find_program(MAKE_PROGRAM make REQUIRED)
execute_process(COMMAND ${MAKE_PROGRAM} --no-print-directory -n -C ${SOURCE_DIR} run
                        BUILD=${BINARY_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE commands ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make -n run: exit ${status}\n${err}")
endif()

string(REGEX MATCHALL "cmake --build[^\n]*" builds "${commands}")
if(NOT builds)
  message(FATAL_ERROR "make run builds nothing:\n${commands}")
endif()
set(built)
foreach(build ${builds})
  if(NOT build MATCHES " --target ")
    message(FATAL_ERROR "make run builds every target: ${build}")
  endif()
  string(REGEX REPLACE ".* --target " "" targets "${build}")
  separate_arguments(targets UNIX_COMMAND "${targets}")
  list(APPEND built ${targets})
endforeach()

# The programs it starts: the build folder's executables on a line of their own.
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" folder "${BINARY_DIR}")
string(REGEX MATCHALL "(^|\n)[^ \n]*${folder}/[A-Za-z_-]+" runs "${commands}")
set(started)
foreach(run ${runs})
  string(REGEX REPLACE ".*/" "" program "${run}")
  list(APPEND started ${program})
endforeach()
list(SORT built)
if(NOT built STREQUAL "orvanta;orvanta-cli" OR NOT started STREQUAL "orvanta")
  message(FATAL_ERROR "make run builds ${built} and starts ${started}:\n${commands}")
endif()

function(make_list target out)
  execute_process(COMMAND ${MAKE_PROGRAM} -s --no-print-directory -C ${SOURCE_DIR} ${target}
                  RESULT_VARIABLE status OUTPUT_VARIABLE list OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(list UNIX_COMMAND "${list}")
  if(NOT status EQUAL 0 OR NOT list)
    message(FATAL_ERROR "make ${target} gave no list")
  endif()
  set(${out} ${list} PARENT_SCOPE)
endfunction()
make_list(print-run-packages run_packages)
make_list(print-test-packages test_packages)
execute_process(COMMAND apt-get -s -o Dir::State::status=/dev/null install
                        --no-install-recommends ${run_packages}
                RESULT_VARIABLE status OUTPUT_VARIABLE plan ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "apt-get -s cannot resolve make run's packages: ${err}")
endif()
string(REGEX MATCHALL "\nInst [^ ]+" installs "\n${plan}")
list(TRANSFORM installs REPLACE "^\nInst " "")
list(LENGTH installs count)
if(count LESS 20)
  message(FATAL_ERROR "apt-get -s resolved only ${count} packages:\n${plan}")
endif()
set(extra)
foreach(package ${test_packages})
  if(package IN_LIST installs)
    list(APPEND extra ${package})
  endif()
endforeach()
if(extra)
  message(FATAL_ERROR "make run would install what only the tests need: ${extra}")
endif()
