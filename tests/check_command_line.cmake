# Run by ctest: the program's --version and --help, each in a shell without a
# display, answer on standard output alone and exit 0; a failed write to
# standard output exits 1. Every option --help lists is in the manual page.
# Arguments: PROGRAM, VERSION (major.minor.patch), MANPAGE.
set(no_display env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

function(answer option expect_out)
  execute_process(COMMAND ${no_display} ${PROGRAM} ${option}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "${expect_out}")
    message(FATAL_ERROR "orvanta ${option}: exit ${status}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

foreach(option --version -v)
  answer(${option} "^Orvanta ${VERSION}\n$")
endforeach()
foreach(option --help -h)
  answer(${option} "^Usage: orvanta \\[OPTION\\]\\.\\.\\.\n")
  set(help "${out}")
endforeach()
if(NOT help MATCHES "Orvanta/Orvanta\\.conf" OR NOT help MATCHES "\\[Properties\\]")
  message(FATAL_ERROR "--help does not name the settings file:\n${help}")
endif()
# The first of several options wins, and Qt's own options are let through.
answer("-style;fusion;--version;--help" "^Orvanta ${VERSION}\n$")

file(READ ${MANPAGE} manual)
string(REGEX MATCHALL "\n  (-[a-z], )?--[a-z-]+" rows "${help}")
list(LENGTH rows count)
if(count LESS 2)
  message(FATAL_ERROR "--help lists no options:\n${help}")
endif()
foreach(row ${rows})
  string(REGEX MATCH "--[a-z-]+" long "${row}")
  string(REPLACE "-" "\\-" escaped "${long}")
  string(FIND "${manual}" "${escaped}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page does not describe ${long}")
  endif()
endforeach()

execute_process(COMMAND ${no_display} ${PROGRAM} --version OUTPUT_FILE /dev/full
                RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT err MATCHES "^orvanta: standard output")
  message(FATAL_ERROR "--version into a full disk: exit ${status}, stderr: ${err}")
endif()
