# Run by ctest: builds the package into a scratch folder, unpacks it into a
# scratch root and compares its file list and control fields with what a
# desktop installation needs; then runs the packaged program.
set(scratch ${BINARY_DIR}/package-check)
include(${CMAKE_CURRENT_LIST_DIR}/build_package.cmake)
file(MAKE_DIRECTORY ${scratch}/root)
execute_process(COMMAND dpkg-deb -x ${deb} ${scratch}/root RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()

file(GLOB_RECURSE installed RELATIVE ${scratch}/root ${scratch}/root/*)
list(SORT installed)
set(expected
    usr/bin/orvanta
    usr/bin/orvanta-cli
    usr/share/applications/${APP_ID}.desktop
    usr/share/doc/orvanta/changelog.gz
    usr/share/doc/orvanta/copyright
    usr/share/icons/hicolor/128x128/apps/${APP_ID}.png
    usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
    usr/share/icons/hicolor/256x256/apps/${APP_ID}.png
    usr/share/icons/hicolor/32x32/apps/${APP_ID}.png
    usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
    usr/share/icons/hicolor/64x64/apps/${APP_ID}.png
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/share/man/man1/orvanta-cli.1.gz
    usr/share/man/man1/orvanta.1.gz
    usr/share/metainfo/${APP_ID}.metainfo.xml)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "package files:\n${installed}\nexpected:\n${expected}")
endif()

foreach(field Package Version Section Depends)
  execute_process(COMMAND dpkg-deb -f ${deb} ${field} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${field} "${value}")
endforeach()
if(NOT Package STREQUAL "orvanta" OR NOT Version STREQUAL "${VERSION}"
   OR NOT Section STREQUAL "electronics")
  message(FATAL_ERROR "control fields: ${Package} ${Version} ${Section}")
endif()
foreach(dependency libqt6widgets6 qt6-qpa-plugins fonts-liberation2)
  string(FIND "${Depends}" ${dependency} at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Depends lacks ${dependency}: ${Depends}")
  endif()
endforeach()
message(STATUS "package ${deb}: ${Depends}")

# The packaged program itself, in a shell without a display, knows its version.
execute_process(COMMAND env -i PATH=/usr/bin:/bin ${scratch}/root/usr/bin/orvanta --version
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "Orvanta ${VERSION}\n")
  message(FATAL_ERROR "packaged orvanta --version: exit ${status}, ${out}${err}")
endif()
