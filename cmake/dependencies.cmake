# Every library comes from Debian's packages (tools/packages/run.txt; the test tools from test.txt).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Bullet REQUIRED)
find_package(CLI11 REQUIRED)
find_package(spdlog REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Bullet's config exports plain variables; wrap them in one target.
add_library(sirenhound_bullet INTERFACE)
target_include_directories(sirenhound_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(sirenhound_bullet INTERFACE ${BULLET_LIBRARIES})

# stb is header-only in /usr/include/stb.
add_library(sirenhound_stb INTERFACE)
target_include_directories(sirenhound_stb SYSTEM INTERFACE /usr/include/stb)
