# The layering tests: the include rules hold on the tree, each rule fails on a tree with one planted
# violation, and the libraries behind the platform seam do not compile in game code.

set(HH_CHECK_INCLUDES "${CMAKE_SOURCE_DIR}/tests/layering/CheckIncludes.cmake")
add_test(NAME Layering.IncludeRulesHold
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P "${HH_CHECK_INCLUDES}")

function(hh_regex_escape out text)
  foreach(special "." "+" "*" "?" "(" ")" "[" "]" "^" "$" "|")
    string(REPLACE "${special}" "\\${special}" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Name | file of the planted tree | its include line | what the check must say.
set(HH_PLANTED
  "CoreIncludesRun|src/core/Planted.h|#include \"run/CoinInfo.h\"|game folders stand in this order"
  "GameFolderOutOfOrder|src/menu/Planted.cpp|#include <flow/GameManager.h>|game folders stand in this order"
  "GameFolderIncludesContent|src/run/Planted.cpp|#include \"content/scenes/UiKit.h\"|game folders stand below content"
  "UndeclaredGameFolder|src/wallet/Planted.cpp|#include \"core/Assets.h\"|src/wallet has no place in the layers"
  "PlatformIncludesGameWithAngles|src/platform/scene/Planted.h|#include <core/Assets.h>|the platform knows no game"
  "ContentIncludesStartUp|src/content/scenes/Planted.cpp|#include <game/Game.h>|content stands below start-up"
  "ContentFloorUpwards|src/content/data/Planted.h|#include \"content/models/HurdleModels.h\"|content's floors"
  "ContentSameFloorAcross|src/content/art/Planted.h|#include \"content/data/CourseData.h\"|content's floors"
  "PhysicsIncludesRender|src/platform/physics/Planted.cpp|#include \"platform/render/Renderer.h\"|platform/physics stands on these platform folders only"
  "JsonIncludesScene|src/platform/json/Planted.h|#include <platform/scene/Scene.h>|platform/json stands on these platform folders only"
  "UndeclaredPlatformFolder|src/platform/net/Planted.cpp|#include \"platform/time/Time.h\"|platform/net has no declared floor"
  "SdlInGameCode|src/run/Planted.cpp|#include <SDL2/SDL.h>|library headers sit behind the platform seam"
  "SqliteInContent|src/content/loader/Planted.cpp|#include <sqlite3.h>|library headers sit behind the platform seam"
  "LibraryInPublicPlatformHeader|src/platform/render/Planted.h|#include <epoxy/gl.h>|a public platform header includes no library header"
  "GameIncludesBackend|src/flow/Planted.cpp|#include \"platform/render/gl/GlRenderer.h\"|the backend folders are the platform's own"
  "UnspeltInclude|src/track/Planted.cpp|#include \"../core/Assets.h\"|spell our own includes from src/")
foreach(planted IN LISTS HH_PLANTED)
  string(REPLACE "|" ";" parts "${planted}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 line)
  list(GET parts 3 expected)
  add_test(NAME Layering.Planted.${name}
    COMMAND "${CMAKE_COMMAND}" "-DTREE=${CMAKE_BINARY_DIR}/layering/planted/${name}" "-DFILE=${file}"
      "-DLINE=${line}" "-DCHECK=${HH_CHECK_INCLUDES}" -P "${CMAKE_SOURCE_DIR}/tests/layering/Plant.cmake")
  # The check names the file and the include as written, and the rule below them.
  string(REGEX REPLACE "^#include " "" shown "${line}")
  hh_regex_escape(pattern "${file}: ${shown}")
  hh_regex_escape(reason "${expected}")
  set_tests_properties(Layering.Planted.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}\n +${reason}")
endforeach()

# The compile-level fence: with the game layer's flags, each of these fails to compile (they sit in the
# system folders, where only the fence stops them; <SDL.h>, not on the game's path at all, has its own
# probe beside this file).
set(HH_PROBES
  "Sdl|SDL2/SDL.h|library header behind the platform seam"
  "Sqlite|sqlite3.h|library header behind the platform seam"
  "Epoxy|epoxy/gl.h|library header behind the platform seam"
  "Bullet|bullet/btBulletDynamicsCommon.h|library header behind the platform seam"
  "Stb|stb/stb_truetype.h|library header behind the platform seam")
foreach(probe IN LISTS HH_PROBES)
  string(REPLACE "|" ";" parts "${probe}")
  list(GET parts 0 name)
  list(GET parts 1 header)
  list(GET parts 2 expected)
  set(source "${CMAKE_BINARY_DIR}/layering/Probe${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT
    "// Built only by its layering test, which expects it not to compile.\n#include <${header}>\n\nint LayerProbe${name}() { return 1; }\n")
  add_library(hh_probe_${name} OBJECT EXCLUDE_FROM_ALL "${source}")
  target_link_libraries(hh_probe_${name} PRIVATE hh_game hh_library_fence)
  add_test(NAME Layering.GameCodeDoesNotCompile.${name}
    COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target hh_probe_${name})
  set_tests_properties(Layering.GameCodeDoesNotCompile.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
endforeach()
