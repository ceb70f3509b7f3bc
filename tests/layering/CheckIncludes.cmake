# The include rules of the tree at SOURCE_DIR. An include counts in either spelling, <...> or "...".
# Each rule lists every include that breaks it, and the script fails when any does. The layering tests
# run it on the real tree and on small trees that each hold one planted violation.
#
# The layers, bottom to top:
#   src/platform/    the engine: its folders stand on each other in the order of the table below
#   game folders     core < character < persistence < currency < presentation < track < run < menu
#                    < flow < analytics: each stands on the platform and the folders before it
#   src/content/     the game's content: art, data (and the files at its top) < models < prefabs
#                    < loader < scenes
#   src/game/        start-up; src/main.cpp on top of it
# Library headers (SDL, GL, Bullet, SQLite, stb) sit behind the platform seam; inside the platform a
# public header includes none of them: that is the business of the backend folders (render/gl,
# physics/bullet, input/sdl, ...), which only the engine's start-up (app/) reaches.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes.cmake: pass -DSOURCE_DIR=<the tree to check>")
endif()

set(game_order core character persistence currency presentation track run menu flow analytics)
list(JOIN game_order "|" game_folders)
set(library "^(SDL[_.2/]|SDL\\.h|epoxy/|GL/|GLES|EGL/|KHR/|bullet/|btBullet|Bullet[A-Z]|LinearMath/|sqlite3|stb_|stb/)")

# Content floors; the files at content's top (its shared assets, the layer list) are on the ground floor.
set(content_floor_top 0)
set(content_floor_art 0)
set(content_floor_data 0)
set(content_floor_sounds 0)
set(content_floor_models 1)
set(content_floor_prefabs 2)
set(content_floor_loader 3)
set(content_floor_scenes 4)

# The platform folders each folder may include besides itself. A backend folder (render/gl) may include
# what its interface folder may, the interface folder itself, and what is listed for it here.
set(platform_allowed_time "")
set(platform_allowed_frame "")
set(platform_allowed_math "")
set(platform_allowed_text "")
set(platform_allowed_json text)
set(platform_allowed_prefs "")
set(platform_allowed_analytics "")
set(platform_allowed_device time)
set(platform_allowed_scene time)
set(platform_allowed_render scene time math)
set(platform_allowed_anim scene time math)
set(platform_allowed_physics frame scene time math)
set(platform_allowed_audio frame scene time audio/sdl)  # the audio system opens the device backend
set(platform_allowed_ui render scene time math)
set(platform_allowed_tween scene ui time math)
set(platform_allowed_input frame scene ui time math)
set(platform_allowed_view device frame render scene time ui math)
set(platform_allowed_app "*")
set(platform_allowed_input/sdl render/gl)  # the SDL window the events come from

# Every include of the tree, as "file|target", file from SOURCE_DIR and target as written.
file(GLOB_RECURSE files
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/tests/*.cpp"
  "${SOURCE_DIR}/bench/*.h" "${SOURCE_DIR}/bench/*.cpp")
set(includes "")
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
  if(rel MATCHES "^tests/layering/")
    continue()  # the probes are meant to break the rules
  endif()
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      list(APPEND includes "${rel}|${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    endif()
  endforeach()
endforeach()

set(broken "")
macro(report rule)
  list(APPEND broken "${rel}: ${shown}\n      ${rule}")
endmacro()

# The floor of a content file or include target (`path` from src/content/), -1 when undeclared.
function(content_floor path out_folder out_floor)
  if(path MATCHES "^([^/]+)/")
    set(folder "${CMAKE_MATCH_1}")
  else()
    set(folder "top")
  endif()
  if(DEFINED content_floor_${folder})
    set(floor "${content_floor_${folder}}")
  else()
    set(floor -1)
  endif()
  set(${out_folder} "${folder}" PARENT_SCOPE)
  set(${out_floor} "${floor}" PARENT_SCOPE)
endfunction()

# The platform folders that platform folder `folder` may include (besides itself), "*" for any, or
# "undeclared".
function(platform_allowed folder out)
  if(DEFINED platform_allowed_${folder} AND NOT folder MATCHES "/")
    set(${out} "${platform_allowed_${folder}}" PARENT_SCOPE)
    return()
  endif()
  set(parent "")
  if(folder MATCHES "^([^/]+)/[^/]+$")
    set(parent "${CMAKE_MATCH_1}")
  endif()
  if(NOT parent STREQUAL "" AND DEFINED platform_allowed_${parent})
    set(allowed ${platform_allowed_${parent}} ${parent})
    if(DEFINED platform_allowed_${folder})
      list(APPEND allowed ${platform_allowed_${folder}})
    endif()
    set(${out} "${allowed}" PARENT_SCOPE)
    return()
  endif()
  set(${out} "undeclared" PARENT_SCOPE)
endfunction()

foreach(entry IN LISTS includes)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 rel)
  list(GET parts 1 quote)
  list(GET parts 2 target)
  if(quote STREQUAL "<")
    set(shown "<${target}>")
  else()
    set(shown "\"${target}\"")
  endif()

  # Library headers only in the platform and in its own tests; in the platform, not in a public header.
  if(target MATCHES "${library}")
    if(NOT rel MATCHES "^(src|tests)/platform/")
      report("library headers sit behind the platform seam: go through src/platform/")
    elseif(rel MATCHES "^src/platform/[^/]+/[^/]+\\.h$")
      report("a public platform header includes no library header: move the code into its backend folder")
    endif()
  endif()

  if(NOT rel MATCHES "^src/")
    continue()
  endif()

  # Our own headers are spelt from src/, so that the rules below see every arrow.
  if(quote STREQUAL "\"" AND (NOT target MATCHES "/" OR target MATCHES "(^|/)\\.\\.?/"))
    report("spell our own includes from src/ (\"platform/scene/Scene.h\", not \"Scene.h\" or \"../\")")
  endif()

  if(rel MATCHES "^src/platform/(.+)/[^/]+$")
    set(folder "${CMAKE_MATCH_1}")
    if(target MATCHES "^(${game_folders}|content|game)/")
      report("the platform knows no game: it stands below every game folder")
    elseif(target MATCHES "^platform/(.+)/[^/]+$")
      set(into "${CMAKE_MATCH_1}")
      if(NOT into STREQUAL folder)
        platform_allowed("${folder}" allowed)
        if(allowed STREQUAL "undeclared")
          report("platform/${folder} has no declared floor: give it its allowed folders in CheckIncludes.cmake")
        elseif(NOT allowed STREQUAL "*" AND NOT into IN_LIST allowed)
          list(JOIN allowed ", " text)
          if(text STREQUAL "")
            set(text "none")
          endif()
          report("platform/${folder} stands on these platform folders only: ${text}")
        endif()
      endif()
    endif()
    continue()
  endif()

  # Outside the platform, the backends are reached through their interfaces.
  if(target MATCHES "^platform/[^/]+/[^/]+/")
    report("the backend folders are the platform's own: include the interface beside them")
  endif()

  if(rel MATCHES "^src/([^/]+)/")
    set(folder "${CMAKE_MATCH_1}")
    list(FIND game_order "${folder}" mine)
    if(mine GREATER_EQUAL 0)
      if(target MATCHES "^(content|game)/")
        report("game folders stand below content and start-up")
      elseif(target MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST game_order)
        list(FIND game_order "${CMAKE_MATCH_1}" theirs)
        if(theirs GREATER mine)
          list(JOIN game_order " < " text)
          report("game folders stand in this order: ${text}")
        endif()
      endif()
    elseif(folder STREQUAL "content")
      if(target MATCHES "^game/")
        report("content stands below start-up (src/game/)")
      elseif(target MATCHES "^content/(.+)$")
        set(to "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "^src/content/" "" from "${rel}")
        content_floor("${from}" from_folder from_floor)
        content_floor("${to}" to_folder to_floor)
        if(from_floor LESS 0)
          report("content/${from_folder} has no declared floor: give it one in CheckIncludes.cmake")
        elseif(NOT from_folder STREQUAL to_folder AND NOT to_floor LESS from_floor)
          report("content's floors: art, data < models < prefabs < loader < scenes; a floor includes only those below it")
        endif()
      endif()
    elseif(NOT folder STREQUAL "game")
      report("src/${folder} has no place in the layers: declare it in CheckIncludes.cmake")
    endif()
  endif()
endforeach()

if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "includes that break the layers:\n  ${text}")
endif()
