#!/usr/bin/env bash
# Builds zlib, libpng, FreeType and pugixml for WebAssembly from Debian's
# source packages (apt-get source; scripts/setup adds the deb-src entry),
# into <dir>/prefix: static libraries and headers for the web preset.
# Each library is built once; its stamp keeps the build tree's copy.
# FreeType's gzip support uses this zlib (its own copy would clash with it).
set -euo pipefail
dir=$1
mkdir -p "$dir/src" "$dir/prefix/include" "$dir/prefix/lib"
prefix=$(cd "$dir/prefix" && pwd)
src=$(cd "$dir/src" && pwd)
export NODE_PATH=/usr/share/nodejs
flags=(-O2)

# Unpacks Debian's source package $1 (patches applied) and prints its folder.
unpack() {
  local package=$1
  (cd "$src" && if ! ls -d "$src/$package"-*/ >/dev/null 2>&1; then
    apt-get source -qq --download-only "$package" >/dev/null 2>&1 ||
      { echo "web deps: apt-get source $package failed (is the deb-src entry there? run scripts/setup)" >&2; exit 1; }
    dpkg-source -x -q "$package"_*.dsc >/dev/null 2>&1
  fi)
  ls -d "$src/$package"-*/ | head -n1
}

# Compiles the C or C++ files $3... of folder $2 into lib$1.a.
archive() {
  local name=$1 folder=$2
  shift 2
  local objects=()
  for file in "$@"; do
    emcc "${flags[@]}" -I"$folder" -I"$prefix/include" -c "$folder/$file" -o "$folder/${file%.*}.o"
    objects+=("$folder/${file%.*}.o")
  done
  emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
}

if [ ! -f "$prefix/zlib.stamp" ]; then
  z=$(unpack zlib)
  cp "$z/zconf.h.in" "$z/zconf.h"
  # gz* need a configured build and the game has no use for them.
  archive z "$z" adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c trees.c \
    uncompr.c zutil.c
  cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
  touch "$prefix/zlib.stamp"
fi

if [ ! -f "$prefix/png.stamp" ]; then
  p=$(unpack libpng1.6)
  cp "$p/scripts/pnglibconf.h.prebuilt" "$p/pnglibconf.h"
  archive png "$p" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c \
    pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
  cp "$p/png.h" "$p/pngconf.h" "$p/pnglibconf.h" "$prefix/include/"
  touch "$prefix/png.stamp"
fi

if [ ! -f "$prefix/freetype.stamp" ]; then
  f=$(unpack freetype)
  emcmake cmake -S "$f" -B "$f/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$f/build-web" >/dev/null
  cmake --install "$f/build-web" >/dev/null
  touch "$prefix/freetype.stamp"
fi

if [ ! -f "$prefix/pugixml.stamp" ]; then
  x=$(unpack pugixml)
  archive pugixml "$x/src" pugixml.cpp
  cp "$x/src/pugixml.hpp" "$x/src/pugiconfig.hpp" "$prefix/include/"
  touch "$prefix/pugixml.stamp"
fi
