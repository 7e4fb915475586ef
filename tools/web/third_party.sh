#!/usr/bin/env bash
# Builds SDL2, Bullet and SQLite for the browser from Debian's source packages, the same
# versions the desktop links, and prints the folder that holds them. The builds are cached by
# version (and emcc's) outside the checkout, so a fresh clone on this machine reuses them:
# $SIRENHOUND_WEB_CACHE, else ~/.cache/sirenhound-web.
# Exit status 3: the sources cannot be had (no network, no deb-src line, another version in the
# archive), which lies outside the code; 1: a build failed.
set -euo pipefail
sdl_version=2.26.5
bullet_version=3.24
sqlite_version=3.40.1

emcc_version=$(emcc --version | head -1 | sed -E 's/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/')
cache=${SIRENHOUND_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sirenhound-web}
prefix="$cache/emcc-$emcc_version/sdl2-$sdl_version-bullet-$bullet_version-sqlite-$sqlite_version"
if [ -f "$prefix/done" ]; then echo "$prefix"; exit 0; fi

mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9  # two builds at once wait for the first
if [ -f "$prefix/done" ]; then echo "$prefix"; exit 0; fi
jobs=$(nproc)
work="$cache/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/lib" "$prefix/include"
log="$cache/build.log"
: >"$log"
say() { echo "web third-party: $*" >&2; }
unavailable() { say "$*"; exit 3; }

# The source packages come through apt once the machine has a deb-src line for its suites.
fetch_sources() {
  local have_src=0
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && have_src=1
  grep -qs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null && have_src=1
  if [ $have_src -eq 0 ]; then
    [ "$(id -u)" -eq 0 ] || unavailable "needs a deb-src line in /etc/apt/sources.list.d (run as root once)"
    local src=/etc/apt/sources.list.d/debian.sources
    [ -f "$src" ] || unavailable "no $src to copy the suites from"
    # Every stanza of the machine's list, as deb-src.
    sed -E 's/^Types:.*/Types: deb-src/' "$src" >/etc/apt/sources.list.d/sirenhound-deb-src.sources
    apt-get update -qq >>"$log" 2>&1 || unavailable "apt-get update failed (see $log)"
  fi
  (cd "$work" && apt-get source --download-only libsdl2 bullet sqlite3 >>"$log" 2>&1) || {
    apt-get update -qq >>"$log" 2>&1
    (cd "$work" && apt-get source --download-only libsdl2 bullet sqlite3 >>"$log" 2>&1)
  } || unavailable "cannot fetch the source packages (see $log)"
  for dsc in "$work"/*.dsc; do (cd "$work" && dpkg-source --no-check -x "$dsc" >>"$log" 2>&1); done
}

# The unpacked tree of a package, refused when it is not the version the desktop links.
tree_of() {
  local name=$1 version=$2 dir
  dir=$(find "$work" -maxdepth 1 -type d -name "$name-$version*" | head -1)
  [ -n "$dir" ] || unavailable "the source package of $name is not version $version"
  echo "$dir"
}

fetch_sources

say "SDL2 $sdl_version"
sdl=$(tree_of libsdl2 "$sdl_version")
emcmake cmake -S "$sdl" -B "$work/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >>"$log" 2>&1
cmake --build "$work/sdl-build" -j "$jobs" >>"$log" 2>&1
cmake --install "$work/sdl-build" >>"$log" 2>&1

say "Bullet $bullet_version"
bullet=$(tree_of bullet "$bullet_version")
emcmake cmake -S "$bullet" -B "$work/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
  -DBUILD_SHARED_LIBS=OFF >>"$log" 2>&1
cmake --build "$work/bullet-build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >>"$log" 2>&1
find "$work/bullet-build" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
(cd "$bullet/src" && find . -name '*.h' -exec install -D -m 644 {} "$prefix/include/bullet/{}" \;)

say "SQLite $sqlite_version"
sqlite=$(tree_of sqlite3 "$sqlite_version")
mkdir -p "$work/sqlite-build"
(cd "$work/sqlite-build" && "$sqlite/configure" >>"$log" 2>&1 && make sqlite3.c >>"$log" 2>&1)
# No threads in the browser build, no loadable extensions on a web page.
emcc -O2 -c "$work/sqlite-build/sqlite3.c" -o "$work/sqlite-build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION >>"$log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite-build/sqlite3.o"
cp "$work/sqlite-build/sqlite3.h" "$prefix/include/"

rm -rf "$work"
touch "$prefix/done"
say "built in $prefix"
echo "$prefix"
