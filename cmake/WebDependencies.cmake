# The browser build's libraries: the prefix scripts/setup-web builds (SDL2, Bullet and SQLite
# compiled for WebAssembly, the header-only libraries copied in) under the same target names the
# desktop build gets from find_package, so the layers link them the same way. Nothing from /usr/include
# may reach this build: host headers would mix with the browser's.
if(DEFINED ENV{HH_WEB_CACHE})
  set(hh_web_prefix_default "$ENV{HH_WEB_CACHE}/web-prefix")
else()
  set(hh_web_prefix_default "$ENV{HOME}/.cache/haulhome/web-prefix")
endif()
set(HH_WEB_PREFIX "${hh_web_prefix_default}" CACHE PATH "Libraries built for the browser (scripts/setup-web)")
if(NOT EXISTS "${HH_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "no browser libraries in ${HH_WEB_PREFIX}; run scripts/setup-web first")
endif()
get_filename_component(HH_WEB_PREFIX "${HH_WEB_PREFIX}" REALPATH)

function(hh_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;INCLUDES;DEFINES")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib IN LISTS arg_LIBS)
    list(APPEND libs "${HH_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set(includes)
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes "${HH_WEB_PREFIX}/${dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

hh_web_library(glm::glm INCLUDES include)
hh_web_library(nlohmann_json::nlohmann_json INCLUDES include)
hh_web_library(fmt::fmt INCLUDES include DEFINES FMT_HEADER_ONLY)
hh_web_library(CLI11::CLI11 INCLUDES include)
hh_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES include)
hh_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES include/bullet)
hh_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES include include/SDL2)
hh_web_library(PkgConfig::STB INCLUDES include/stb)
# The browser has its own OpenGL ES headers, and one thread.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions are on throughout: the command line and the content loader report errors by them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
