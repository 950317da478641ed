# The README's pictures and the test screenshots they are copied from, in one
# table: the picture under docs/, the screenshot the tests write to
# build/screenshots/, and the test that writes it. tests/CMakeLists.txt reads
# the table; run as a script it checks or refreshes the pictures:
#   cmake -DMODE=check -DCOMPARE=<same_picture> -DSCREENSHOTS=<dir> -DDOCS=<dir> -P this
#   cmake -DMODE=refresh -DSCREENSHOTS=<dir> -DDOCS=<dir> -P this
set(ORVANTA_README_SCREENSHOTS
    "astablev1.png|main-window-view-AstableV1.png|layout_test"
    "design-window.png|design-astablev1.png|design_window_screenshots_test")

if(NOT CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

set(stale)
foreach(row ${ORVANTA_README_SCREENSHOTS})
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 picture)
  list(GET row 1 screenshot)
  list(GET row 2 test)
  if(NOT EXISTS ${SCREENSHOTS}/${screenshot})
    message(FATAL_ERROR "${SCREENSHOTS}/${screenshot} is missing: ${test} writes it")
  endif()
  if(MODE STREQUAL "refresh")
    file(COPY_FILE ${SCREENSHOTS}/${screenshot} ${DOCS}/${picture})
    message(STATUS "docs/${picture} <- ${screenshot}")
  else()
    execute_process(COMMAND ${COMPARE} ${DOCS}/${picture} ${SCREENSHOTS}/${screenshot}
                    RESULT_VARIABLE status OUTPUT_VARIABLE why ERROR_VARIABLE why)
    if(NOT status EQUAL 0)
      list(APPEND stale "docs/${picture} is not what ${test} draws now (${screenshot}): ${why}")
    endif()
  endif()
endforeach()
if(stale)
  list(JOIN stale "\n" stale)
  message(FATAL_ERROR "${stale}\nRun `make screenshots` to refresh the README's pictures.")
endif()
