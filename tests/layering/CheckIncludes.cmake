# Fails when a file outside the platform layer includes a header of the libraries behind the
# platform seam (SDL, GL/epoxy, Bullet, SQLite, stb), in any spelling of the include.
set(forbidden "#[ \t]*include[ \t]*[<\"](SDL[_.2/]|SDL\\.h|epoxy/|GL/|GLES|bullet/|btBullet|Bullet[A-Z]|LinearMath/|sqlite3|stb_|stb/)")
file(GLOB_RECURSE candidates
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
  "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp")
set(bad "")
foreach(f IN LISTS candidates)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  # The platform and its own tests sit behind the seam; the probe is meant to break.
  if(rel MATCHES "^src/platform/" OR rel MATCHES "^tests/platform/" OR rel STREQUAL "tests/layering/GameIncludesSdl.cpp")
    continue()
  endif()
  file(STRINGS "${f}" hits REGEX "${forbidden}")
  if(hits)
    list(APPEND bad "${rel}: ${hits}")
  endif()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " text "${bad}")
  message(FATAL_ERROR "third-party headers included outside src/platform/ (go through the platform instead):\n  ${text}")
endif()

# Layers point one way: platform < game folders < content < game (start-up).
set(game_folders "core|persistence|character|currency|run|track|flow|menu|presentation|analytics")
set(wrong "")
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
foreach(f IN LISTS sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  if(rel MATCHES "^src/platform/")
    set(up "#[ \t]*include[ \t]*\"(${game_folders}|content|game)/")
  elseif(rel MATCHES "^src/(${game_folders})/")
    set(up "#[ \t]*include[ \t]*\"(content|game)/")
  elseif(rel MATCHES "^src/content/")
    set(up "#[ \t]*include[ \t]*\"game/")
  else()
    continue()
  endif()
  file(STRINGS "${f}" hits REGEX "${up}")
  if(hits)
    list(APPEND wrong "${rel}: ${hits}")
  endif()
endforeach()
if(wrong)
  string(REPLACE ";" "\n  " text "${wrong}")
  message(FATAL_ERROR "includes that point up the layers (platform < game < content < game/ start-up):\n  ${text}")
endif()

# Our own headers are included by their path from src/, so the folder checks here see every arrow.
set(unspelt "")
foreach(f IN LISTS sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  file(STRINGS "${f}" hits REGEX "#[ \t]*include[ \t]*\"([^\"/]+|\\.\\.?/[^\"]*|[^\"]*/\\.\\.?/[^\"]*)\"")
  if(hits)
    list(APPEND unspelt "${rel}: ${hits}")
  endif()
endforeach()
if(unspelt)
  string(REPLACE ";" "\n  " text "${unspelt}")
  message(FATAL_ERROR "includes not spelt from src/ (write \"platform/scene/Scene.h\", not \"Scene.h\" or \"../\"):\n  ${text}")
endif()

# Inside the platform the floors point one way too, bottom to top:
#   time, frame, math, json, device, prefs,  ground floor (frame: the frame-system contract)
#   analytics
#   scene                                    on time
#   render, anim, physics, audio             on scene (the systems on the frame contract)
#   ui                                       on render's types
#   tween, input                             on ui
#   view                                     the scene-to-renderer bridge, on render and ui
#   app                                      the engine, which installs its clock, scheduler, tween
#                                            engine and frame host as the current ones of their
#                                            folders, and the program's platforms
set(platform_wrong "")
file(GLOB_RECURSE platform_sources "${SOURCE_DIR}/src/platform/*.h" "${SOURCE_DIR}/src/platform/*.cpp")

# Files of the platform folders matching `folders` (but not `except`) must not include a platform folder
# matching `targets`.
function(forbid folders except targets why)
  foreach(f IN LISTS platform_sources)
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
    if(NOT rel MATCHES "^src/platform/(${folders})/")
      continue()
    endif()
    if(NOT except STREQUAL "" AND rel MATCHES "^src/platform/(${except})/")
      continue()
    endif()
    file(STRINGS "${f}" hits REGEX "#[ \t]*include[ \t]*[<\"]platform/(${targets})/")
    foreach(hit IN LISTS hits)
      list(APPEND platform_wrong "${rel}: ${hit}\n      ${why}")
    endforeach()
  endforeach()
  set(platform_wrong "${platform_wrong}" PARENT_SCOPE)
endfunction()

# Files of the platform folder `folder` include no platform folder but those matching `allowed`.
function(only folder allowed why)
  foreach(f IN LISTS platform_sources)
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
    if(NOT rel MATCHES "^src/platform/${folder}/")
      continue()
    endif()
    file(STRINGS "${f}" hits REGEX "#[ \t]*include[ \t]*[<\"]platform/")
    foreach(hit IN LISTS hits)
      string(REGEX MATCH "platform/([a-z_]+)/" target "${hit}")
      if(NOT CMAKE_MATCH_1 MATCHES "^(${allowed})$")
        list(APPEND platform_wrong "${rel}: ${hit}\n      ${why}")
      endif()
    endforeach()
  endforeach()
  set(platform_wrong "${platform_wrong}" PARENT_SCOPE)
endfunction()

forbid("[a-z_]+" "app" "app"
  "only app/ knows the engine: use Clock::Current(), TaskScheduler::Current(), TweenEngine::Current() or FrameHost")
forbid("[a-z_]+" "app|view" "view"
  "the scene-to-renderer bridge is installed by app/ alone")
forbid("render" "" "ui|view|input"
  "the renderers sit below the UI: the bridge in view/ reads the UI into draw lists")
only("time" "time" "the clocks and delayed tasks are the ground floor")
only("frame" "frame" "the frame-system contract is a ground-floor header (declare Scene, do not include it)")
only("scene" "scene|time" "the scene graph stands on the clocks alone")
only("analytics" "analytics" "the analytics clients are a ground-floor service")

if(platform_wrong)
  string(REPLACE ";" "\n  " text "${platform_wrong}")
  message(FATAL_ERROR "includes that point up the platform's floors:\n  ${text}")
endif()
