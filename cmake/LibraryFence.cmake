# The fence: for every header of the libraries behind the platform seam that the compiler would find in
# the system include folders (<SDL2/SDL.h>, <sqlite3.h>, <epoxy/gl.h>, <bullet/...>, ...), a header of
# the same name that stops the compile. Game targets put the fence first on their include path, so
# those headers do not compile in game code at all; the platform, which links the libraries, does not.

set(HH_FENCE_DIR "${CMAKE_BINARY_DIR}/library-fence")
set(hh_fence_written 0)
foreach(root IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  file(GLOB_RECURSE headers RELATIVE "${root}" LIST_DIRECTORIES false
    "${root}/SDL2/*.h" "${root}/epoxy/*.h" "${root}/GL/*.h" "${root}/GLES/*.h" "${root}/GLES2/*.h"
    "${root}/GLES3/*.h" "${root}/EGL/*.h" "${root}/KHR/*.h" "${root}/bullet/*.h" "${root}/stb/*.h"
    "${root}/sqlite3.h" "${root}/sqlite3ext.h")
  foreach(header IN LISTS headers)
    if(NOT EXISTS "${HH_FENCE_DIR}/${header}")
      file(WRITE "${HH_FENCE_DIR}/${header}"
        "#error \"<${header}> is a library header behind the platform seam: game code goes through src/platform/\"\n")
      math(EXPR hh_fence_written "${hh_fence_written} + 1")
    endif()
  endforeach()
endforeach()
file(MAKE_DIRECTORY "${HH_FENCE_DIR}")

add_library(hh_library_fence INTERFACE)
target_include_directories(hh_library_fence BEFORE INTERFACE "${HH_FENCE_DIR}")
