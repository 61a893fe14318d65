# The web build (configured with emcmake): the libraries web/build-deps made from
# Debian's sources, the header-only ones from the system's packages (linked into
# the same prefix), and emscripten's own OpenAL (over WebAudio) and WebGL 2.
set(VX_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Where web/build-deps installed the libraries")
if(NOT EXISTS "${VX_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${VX_WEB_DEPS}: run web/build-deps first (make web does)")
endif()
include_directories(SYSTEM "${VX_WEB_DEPS}/include" "${VX_WEB_DEPS}/include/stb")

function(vx_web_lib target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${L_LIBS})
    list(APPEND libs "${VX_WEB_DEPS}/lib/${l}")
  endforeach()
  target_link_libraries(${target} INTERFACE ${libs})
  if(L_INCLUDES)
    target_include_directories(${target} SYSTEM INTERFACE ${L_INCLUDES})
  endif()
  if(L_LINK)
    target_link_options(${target} INTERFACE ${L_LINK})
  endif()
endfunction()
vx_web_lib(SDL2::SDL2 LIBS libSDL2.a)
vx_web_lib(box2d::box2d LIBS libbox2d.a)
vx_web_lib(Freetype::Freetype LIBS libfreetype.a INCLUDES "${VX_WEB_DEPS}/include/freetype2")
vx_web_lib(SQLite::SQLite3 LIBS libsqlite3.a)
vx_web_lib(nlohmann_json::nlohmann_json)
vx_web_lib(Threads::Threads)
vx_web_lib(GTest::gtest LIBS libgtest.a)
vx_web_lib(GTest::gtest_main LIBS libgtest_main.a)
vx_web_lib(GTest::gmock LIBS libgmock.a)
vx_web_lib(PkgConfig::STB LIBS libstb.a)
vx_web_lib(PkgConfig::OPENAL LINK -lopenal)
vx_web_lib(PkgConfig::GLESV2 LINK -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Our try/catch needs real exceptions; memory grows as scenes load.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Test programs run under node, on the real files (the fixtures and the assets),
# with node's environment, and end when main returns. This node's own fetch would
# take over loading the WebAssembly, which fails on a file path.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
set(VX_WEB_TEST_LINK -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_env.js")

# The game as a page: the assets packed beside it, the preference folder kept in
# IndexedDB, our own page around the canvas.
function(vx_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=callMain
    "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/page.html"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/persist.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/tests")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/page.html ${PROJECT_SOURCE_DIR}/web/persist.js)
endfunction()
