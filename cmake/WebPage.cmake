# The browser build's page: haulhome.js/.wasm/.data beside the game's own page (web/index.html, served
# as haulhome.html), its manifest, icons and service worker, and the tests that play it in Chromium.

# Debian's libstb holds the implementations on the desktop; the browser build compiles its own.
target_sources(hh_platform PRIVATE "${CMAKE_SOURCE_DIR}/web/StbImplementation.cpp")

set(HH_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(hh_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
foreach(font IN LISTS HH_WEB_FONTS)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing; install the fonts-dejavu-core package (scripts/setup)")
  endif()
  list(APPEND hh_preload "SHELL:--preload-file ${font}@${font}")
endforeach()

set_target_properties(haulhome PROPERTIES SUFFIX ".js")
target_link_options(haulhome PRIVATE
  ${hh_preload}
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  -lidbfs.js
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  # SDL's browser audio resumes its audio context on the first tap through these (a file: a "$" inline
  # does not survive CMake and the shell).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=@${CMAKE_SOURCE_DIR}/web/runtime-methods.json")
set_property(TARGET haulhome APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/library-functions.json"
  "${CMAKE_SOURCE_DIR}/web/runtime-methods.json")

# The page and what makes it installable; the service worker's cache is named after a hash of the
# build, so a new build replaces the old files on the next visit.
set(HH_WEB_STATIC index.html manifest.webmanifest icon-192.png icon-512.png)
add_custom_command(TARGET haulhome POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/web -DOUT_DIR=${CMAKE_BINARY_DIR}
          "-DSTATIC=${HH_WEB_STATIC}" -P "${CMAKE_SOURCE_DIR}/cmake/WebPackage.cmake"
  VERBATIM)

enable_testing()
find_program(HH_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(HH_DESKTOP_BINARY "${CMAKE_SOURCE_DIR}/build/release/haulhome" CACHE FILEPATH
  "The desktop game, whose bot runs the browser's are compared with")
foreach(case LoadingThenMenu TouchPlayAndJump AutoplayMatchesDesktop UpgradeSurvivesReload OfflineAfterFirstVisit)
  add_test(NAME Web.${case}
    COMMAND "${HH_PYTHON3}" "${CMAKE_SOURCE_DIR}/tests/web/browser_test.py" --case ${case}
            --web-dir "${CMAKE_BINARY_DIR}" --desktop "${HH_DESKTOP_BINARY}")
  set_tests_properties(Web.${case} PROPERTIES LABELS web TIMEOUT 1200)
endforeach()
