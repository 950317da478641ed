# Run by ctest: builds the package into a scratch folder, unpacks it into a
# scratch root and compares its file list and control fields with what a
# desktop installation needs.
set(scratch ${BINARY_DIR}/package-check)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/root)
execute_process(COMMAND cpack -G DEB -B ${scratch} --config ${BINARY_DIR}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB debs ${scratch}/orvanta_${VERSION}_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one orvanta_${VERSION}_<arch>.deb in ${scratch}, found: ${debs}")
endif()
execute_process(COMMAND dpkg-deb -x ${debs} ${scratch}/root RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()

file(GLOB_RECURSE installed RELATIVE ${scratch}/root ${scratch}/root/*)
list(SORT installed)
set(expected
    usr/bin/orvanta
    usr/bin/orvanta-cli
    usr/share/applications/${APP_ID}.desktop
    usr/share/icons/hicolor/128x128/apps/${APP_ID}.png
    usr/share/icons/hicolor/16x16/apps/${APP_ID}.png
    usr/share/icons/hicolor/256x256/apps/${APP_ID}.png
    usr/share/icons/hicolor/32x32/apps/${APP_ID}.png
    usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
    usr/share/icons/hicolor/64x64/apps/${APP_ID}.png
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/share/man/man1/orvanta-cli.1.gz
    usr/share/metainfo/${APP_ID}.metainfo.xml)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "package files:\n${installed}\nexpected:\n${expected}")
endif()

foreach(field Package Version Section Depends)
  execute_process(COMMAND dpkg-deb -f ${debs} ${field} OUTPUT_VARIABLE value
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
message(STATUS "package ${debs}: ${Depends}")
