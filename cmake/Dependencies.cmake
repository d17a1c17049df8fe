if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

# Every third-party library, found here and only here, each as an imported target. All come from
# Debian packages (see scripts/install-deps.sh): a package's own CMake config where it ships one
# with targets, pkg-config where it ships only a .pc file (SQLite, Bullet), and Recast/Detour,
# which ships neither, by its header and library names.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED)

find_package(PkgConfig REQUIRED)
find_package(TinyGLTF REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
add_library(SQLite::SQLite3 ALIAS PkgConfig::SQLITE3)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(Bullet::Bullet ALIAS PkgConfig::BULLET)

# Recast builds navigation meshes, Detour answers queries on them, DetourCrowd moves agents.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(library Recast Detour DetourCrowd)
  find_library(RECAST_${library}_LIBRARY ${library} REQUIRED)
  add_library(Recast::${library} UNKNOWN IMPORTED)
  set_target_properties(Recast::${library} PROPERTIES
    IMPORTED_LOCATION ${RECAST_${library}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()
set_target_properties(Recast::DetourCrowd PROPERTIES INTERFACE_LINK_LIBRARIES Recast::Detour)

# The windowed host and the renderer.
find_package(TinyGLTF REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Xlib itself, for the handler that saves when the X server goes away under SDL.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# Simplified meshes for trees and rocks far from the eye.
find_package(meshoptimizer REQUIRED)

# The sprite generator packs its PNG files with zlib.
find_package(ZLIB REQUIRED)
