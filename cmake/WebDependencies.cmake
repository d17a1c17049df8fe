# The browser build's libraries, as the same imported targets the desktop build finds: each was
# built for WebAssembly from Debian's source package by scripts/web/build-libraries.sh into
# TALLGRASS_WEB_PREFIX, and the header-only ones are Debian's own headers.
set(TALLGRASS_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where the wasm builds of the libraries are installed")
set(web_include "${TALLGRASS_WEB_PREFIX}/include")
set(web_lib "${TALLGRASS_WEB_PREFIX}/lib")

# An imported static library `target` from the archive lib<archive>.a (more archives may follow,
# in link order) with the prefix's headers, plus `include_suffix` when the library keeps its
# headers in a folder of their own.
function(tg_web_library target include_suffix)
  set(archives "")
  foreach(archive ${ARGN})
    set(file "${web_lib}/lib${archive}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "${file} is missing: run scripts/build-web.sh, which builds it")
    endif()
    list(APPEND archives "${file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_include}${include_suffix}"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

# No threads in the page: the few threads of the desktop build run on the main loop there.
add_library(Threads::Threads INTERFACE IMPORTED)

foreach(headers glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${headers} INTERFACE IMPORTED)
  set_target_properties(${headers} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endforeach()

tg_web_library(SDL2::SDL2 /SDL2 SDL2)
tg_web_library(SQLite::SQLite3 "" sqlite3)
tg_web_library(Bullet::Bullet /bullet BulletDynamics BulletCollision LinearMath)
tg_web_library(Recast::Recast /recastnavigation Recast)
tg_web_library(Recast::Detour /recastnavigation Detour)
tg_web_library(Recast::DetourCrowd /recastnavigation DetourCrowd Detour)
tg_web_library(TinyGLTF::TinyGLTF "" tinygltf)
# Built without image codecs (the models carry none), which its header must be told too.
set_property(TARGET TinyGLTF::TinyGLTF PROPERTY INTERFACE_COMPILE_DEFINITIONS
  TINYGLTF_NO_STB_IMAGE TINYGLTF_NO_STB_IMAGE_WRITE TINYGLTF_NO_EXTERNAL_IMAGE)
tg_web_library(PkgConfig::FREETYPE /freetype2 freetype)
tg_web_library(PkgConfig::PNG "" png16 z)
tg_web_library(meshoptimizer::meshoptimizer "" meshoptimizer)

# OpenGL ES 3 is WebGL 2 in the browser; engine/core/web/ holds the header that gives the
# renderer the same GL names libepoxy gives it on the desktop.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_SOURCE_DIR}/engine/core/web/gl")

# The game throws and catches (a failing component's Update is caught around its call), and
# Emscripten leaves exceptions off unless asked. Its libc++ lacks a few C++20 parts that the
# engine uses (<coroutine> under its standard name, <source_location>, std::bit_cast, float
# <charconv>) and its libc renameat2; engine/core/web/std fills them in, searched before the
# system's headers.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/engine/core/web/std")
