# The browser build (emcmake, Debian's emscripten): the libraries come from a prefix built for
# WebAssembly by scripts/web (passed as CMAKE_PREFIX_PATH), the C++ library gets its shims, and the
# game links into zarnic-bike.js/.wasm/.data with a page of our own.

# SDL2_image's installed config asks for libjpeg and libpng even when stb decodes both.
foreach(unused PNG::PNG JPEG::JPEG)
  if(NOT TARGET ${unused})
    add_library(${unused} INTERFACE IMPORTED)
  endif()
endforeach()

find_package(Freetype REQUIRED)
# pkg-config finds the browser's libraries only (libspng), never the host's.
list(GET CMAKE_PREFIX_PATH 0 zb_web_prefix)
set(ENV{PKG_CONFIG_LIBDIR} "${zb_web_prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
find_path(SQLite3_INCLUDE_DIR sqlite3.h REQUIRED)
find_library(SQLite3_LIBRARY sqlite3 REQUIRED)

# The static-only builds export Name::Name-static; the project links Name::Name.
macro(zb_alias_static name)
  if(TARGET ${name}::${name}-static AND NOT TARGET ${name}::${name})
    add_library(${name}::${name} INTERFACE IMPORTED)
    set_target_properties(${name}::${name} PROPERTIES INTERFACE_LINK_LIBRARIES ${name}::${name}-static)
  endif()
endmacro()

# The shims fill what the browser's C++ library lacks (<coroutine>, floating-point <charconv>,
# <=> on std::vector, std::bit_cast); they come before the library's own headers everywhere.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/shim)

set(ZB_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
# The game's font ships inside the .data file: a browser has no system fonts to read.
set(ZB_FONT_DIR /usr/share/fonts/truetype/dejavu)
# <experimental/coroutine> is what this compiler's library has; its deprecation note is for later versions.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Threads are not used in the browser build: the frame loop, fetches and storage sync all run on the
# page's main thread.
function(zb_configure_web target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # The functions SDL's audio calls from JavaScript (a file: their names start with $, which no
    # build tool passes through untouched); without them the first sound aborts.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${ZB_WEB_DIR}/library-functions.txt
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=1048576
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"FS\",\"IDBFS\",\"addRunDependency\",\"removeRunDependency\"]"
    "-sEXPORTED_FUNCTIONS=[\"_main\",\"_zb_probe\",\"_zb_frame_count\",\"_malloc\",\"_free\"]"
    "SHELL:--pre-js ${ZB_WEB_DIR}/net.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${ZB_FONT_DIR}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${ZB_FONT_DIR}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ZB_WEB_DIR}/net.js ${assets})
  # The page, its script, the web app's manifest and icons sit beside the build's output (scripts/web
  # then writes the service worker for exactly these files).
  foreach(file index.html page.js page.css manifest.webmanifest icon-192.png icon-512.png icon-maskable-512.png)
    configure_file(${ZB_WEB_DIR}/${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file} COPYONLY)
  endforeach()
endfunction()
