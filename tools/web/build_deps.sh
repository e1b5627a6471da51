#!/usr/bin/env bash
# Builds the browser build's libraries once, with Debian's emscripten, from Debian's own source
# packages (SDL2, SDL2_ttf, SDL2_mixer, FreeType, Bullet, SQLite), as static WebAssembly
# libraries in a prefix, and puts the header-only libraries the game uses beside them.
#
# The prefix lives in the user's cache, keyed by the source versions and this script, so a fresh
# clone on the same machine finds it built; build/web-deps links to it. Nothing is rebuilt while
# the key matches. Needs emscripten, dpkg-dev and a deb-src entry (tools/setup.sh --web sees to
# all three).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

sources=(libsdl2 libsdl2-ttf libsdl2-mixer freetype bullet sqlite3)
# Debian's emscripten runs its JavaScript tools with the machine's node, which does not look in
# the folder Debian installs JavaScript modules in.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

versions=""
for s in "${sources[@]}"; do
  v=$(apt-cache showsrc "$s" 2>/dev/null | awk '/^Version:/ {print $2; exit}')
  if [ -z "$v" ]; then
    echo "error: no source package '$s' is known to apt; tools/setup.sh --web adds the source entry" >&2
    exit 1
  fi
  versions+="$s=$v "
done
emver=$(dpkg-query -W -f='${Version}' emscripten)
key=$(printf '%s emscripten=%s\n' "$versions" "$emver" | cat - "$0" | sha256sum | cut -c1-16)
cache=${BANKSHOT_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bankshot}
prefix=$cache/web-deps-$key

link_prefix() {
  mkdir -p "$root/build"
  ln -sfn "$prefix" "$root/build/web-deps"
}

if [ -f "$prefix/.complete" ]; then
  link_prefix
  exit 0
fi

echo "Building the browser build's libraries into $prefix (once; a few minutes)"
work=$(mktemp -d "$cache/web-deps-work.XXXXXX" 2>/dev/null || { mkdir -p "$cache" && mktemp -d "$cache/web-deps-work.XXXXXX"; })
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/share/cmake"
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

cd "$work"
apt-get source -q --download-only "${sources[@]}" >/dev/null 2>"$work/apt-source.log" || {
  cat "$work/apt-source.log" >&2
  exit 1
}
# The archive keys are not needed to unpack what apt has just checked against its own lists.
for dsc in *.dsc; do dpkg-source -x "$dsc" >/dev/null 2>&1 || { echo "error: cannot unpack $dsc" >&2; exit 1; }; done

# Release builds, static, for the same toolchain the game is built with.
cm() {
  local src=$1 name=$2
  shift 2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
    { tail -40 "$work/$name.log" >&2; exit 1; }
  echo "  $name built"
}

# The browser runs the game on its main thread: no threads, so no shared memory and no special
# headers when the page is served.
cm libsdl2-2.*/ sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_PTHREADS=OFF -DSDL_TEST=OFF \
  -DSDL_TESTS=OFF
cm freetype-2.*/ freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
cm libsdl2-ttf-2.*/ sdl2_ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The game's sounds are made in memory as WAV; nothing else is decoded.
cm libsdl2-mixer-2.*/ sdl2_mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cm bullet-3.*/ bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF \
  -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF \
  -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF

# SQLite: its one-file form is generated from the source tree by its own tools, on the machine;
# the file is then compiled for the browser. No threads, and no write-ahead log (it needs shared
# memory the browser's file system does not have): the journal falls back to a plain one.
(
  mkdir -p "$work/build-sqlite" && cd "$work/build-sqlite"
  "$work"/sqlite3-3.*/configure --disable-tcl >"$work/sqlite.log" 2>&1 &&
    make sqlite3.c >>"$work/sqlite.log" 2>&1
) || { tail -40 "$work/sqlite.log" >&2; exit 1; }
emcc -O2 -c "$work/build-sqlite/sqlite3.c" -o "$work/build-sqlite/sqlite3.o" \
  -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
emar rcs "$prefix/lib/libsqlite3.a" "$work/build-sqlite/sqlite3.o"
cp "$work/build-sqlite/sqlite3.h" "$prefix/include/"
echo "  sqlite built"

# stb: Debian ships it as a compiled library; the two parts the engine uses are compiled here.
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$prefix/include/stb/"
printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
  >"$work/stb.c"
emcc -O2 -c "$work/stb.c" -I"$prefix/include/stb" -o "$work/stb.o"
emar rcs "$prefix/lib/libstb.a" "$work/stb.o"
echo "  stb built"

# Header-only libraries from the installed Debian packages, copied so that the compiler never
# looks in the machine's own /usr/include.
for d in glm nlohmann CLI tweeny; do cp -r "/usr/include/$d" "$prefix/include/"; done

for d in glm nlohmann_json CLI11; do cp -r "/usr/share/cmake/$d" "$prefix/share/cmake/"; done

# pkg-config entries for what the engine's build asks for by name. GL ES 3 and EGL come with
# emscripten itself (WebGL 2 at link time).
pc() {
  printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: %s\nCflags: %s\nLibs: %s\n' \
    "$prefix" "$1" "$1" "$2" "$3" "$4" >"$prefix/lib/pkgconfig/$1.pc"
}
pc sqlite3 3 "-I\${prefix}/include" "-L\${prefix}/lib -lsqlite3"
pc stb 0 "-I\${prefix}/include/stb" "-L\${prefix}/lib -lstb"
# SDL2_ttf's and SDL2_mixer's own builds install no pkg-config file for this platform.
pc SDL2_ttf 2.20 "-I\${prefix}/include/SDL2" "-L\${prefix}/lib -lSDL2_ttf -lfreetype"
pc SDL2_mixer 2.6 "-I\${prefix}/include/SDL2" "-L\${prefix}/lib -lSDL2_mixer"
pc glesv2 3 "" ""
pc egl 1 "" ""

# Every pkg-config file names its folder relative to itself, so the build (which looks through
# build/web-deps) keeps the same paths whichever prefix the link points at.
sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$prefix"/lib/pkgconfig/*.pc

echo "$versions emscripten=$emver" >"$prefix/.complete"
link_prefix
# Older prefixes (other source versions or recipes) are not used again.
for old in "$cache"/web-deps-*; do
  case "$old" in
    "$prefix" | "$cache"/web-deps-work.*) ;;
    *) rm -rf "$old" ;;
  esac
done
echo "Browser libraries ready in $prefix"
