# The browser build's libraries (emcmake; the web preset). SDL2, Bullet and SQLite are built
# from Debian's source packages by tools/web/third_party.sh, into SIRENHOUND_WEB_DEPS; the
# header-only ones are the desktop's own Debian packages, seen through a folder of links so the
# rest of /usr/include stays out of emcc's way. GL is WebGL 2 (cmake/web/include/epoxy/gl.h).
set(SIRENHOUND_WEB_DEPS "$ENV{SIRENHOUND_WEB_DEPS}" CACHE PATH "Output of tools/web/third_party.sh")
if(NOT EXISTS "${SIRENHOUND_WEB_DEPS}/done")
  message(FATAL_ERROR "SIRENHOUND_WEB_DEPS must name the folder tools/web/third_party.sh printed")
endif()
set(web_deps "${SIRENHOUND_WEB_DEPS}")

set(header_links "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${header_links}")
foreach(dir nlohmann glm stb CLI spdlog fmt)
  if(NOT EXISTS "${header_links}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${header_links}/${dir}" SYMBOLIC)
  endif()
endforeach()

add_library(sirenhound_web_headers INTERFACE)
target_include_directories(sirenhound_web_headers SYSTEM INTERFACE "${header_links}")

add_library(nlohmann_json::nlohmann_json ALIAS sirenhound_web_headers)
add_library(glm::glm ALIAS sirenhound_web_headers)
add_library(CLI11::CLI11 ALIAS sirenhound_web_headers)
add_library(Threads::Threads INTERFACE IMPORTED)

# Debian's spdlog is built against its fmt; both are used header-only here.
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE sirenhound_web_headers)
target_compile_definitions(spdlog::spdlog INTERFACE FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${web_deps}/lib/libsqlite3.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include")

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${web_deps}/lib/libSDL2.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include/SDL2")

add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE "${PROJECT_SOURCE_DIR}/cmake/web/include")

add_library(sirenhound_bullet INTERFACE)
target_include_directories(sirenhound_bullet SYSTEM INTERFACE "${web_deps}/include/bullet")
target_link_libraries(sirenhound_bullet INTERFACE "${web_deps}/lib/libBulletDynamics.a"
                      "${web_deps}/lib/libBulletCollision.a" "${web_deps}/lib/libLinearMath.a")

add_library(sirenhound_stb INTERFACE)
target_include_directories(sirenhound_stb SYSTEM INTERFACE "${header_links}/stb")

# The game catches exceptions (the console, scene files, scripts). WebAssembly's own exceptions,
# not emcc's JavaScript-based ones: those route every call that may throw through a JavaScript
# wrapper, which made the code a third larger and cost the start and each frame its crossings.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
