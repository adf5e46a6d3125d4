# The libraries of the web build, from the prefixes scripts/web/deps.sh
# builds (CMAKE_PREFIX_PATH lists them), under the same target names as the
# desktop's packages, so the layers link alike.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
    add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
    target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2_ttf::SDL2_ttf-static freetype)
endif()

find_path(TAILHOP_SQLITE_INCLUDE sqlite3.h REQUIRED)
find_library(TAILHOP_SQLITE_LIBRARY sqlite3 REQUIRED)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${TAILHOP_SQLITE_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${TAILHOP_SQLITE_INCLUDE})

find_path(TAILHOP_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${TAILHOP_JSON_INCLUDE})
find_path(TAILHOP_STB_INCLUDE stb_image.h PATH_SUFFIXES stb REQUIRED)
set(STB_INCLUDE_DIRS ${TAILHOP_STB_INCLUDE})

# The routines hand over between coroutines by symmetric transfer, which
# WebAssembly does as a tail call (Chrome 112, Firefox 121, Safari 18.2 on).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Only those required tail calls: at -Os this toolchain turns the thunk of a
# virtual call through a second base class into a tail call after copying a
# by-value argument into its own stack frame, which the call has already
# freed; the callee then read a shared_ptr that was gone (every sprite an
# animation set through ISpriteAnimatable came out null: no cat).
add_compile_options(-fno-optimize-sibling-calls)

# Tests and benchmarks run on the desktop build.
set(TAILHOP_TESTS OFF CACHE BOOL "" FORCE)
set(TAILHOP_BENCH OFF CACHE BOOL "" FORCE)

# Made for speed, not size: on a phone the game's wasm runs on the page's only
# thread. Against -Os, the main-loop iteration of a phone slowed 4x is about
# a fifth shorter (median 3.6 to 2.6 ms on a 360 x 640 phone, 3.2 to 3.0 on a
# 390 x 844 one) for 62 KB more wasm as served (brotli).
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options($<$<CONFIG:Release>:-O2>)
