# Debian ships no MinGW builds of our libraries, so they are built once from its source packages.

# Named after this recipe, so that a change to it builds them again.
BIBLIOTECAS_WINDOWS=$CACHE/mingw-$(cat "${BASH_SOURCE[0]}" "$RAIZ/cmake/mingw.cmake" | sha256sum | cut -c1-12)

# apt with a source list and state of its own in the current folder: the system's stay as they are.
apt_privado() {
  "$1" -o Dir::Etc::SourceList="$PWD/fontes.list" -o Dir::Etc::SourceParts=/dev/null \
    -o Dir::State::Lists="$PWD/listas" -o Dir::Cache="$PWD/cache" -o APT::Sandbox::User="$(id -un)" "${@:2}"
}

listar_fontes() {
  mkdir -p listas/partial cache
  apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Origin: Debian' 'Component: main' | sort -u |
    sed 's|.*|deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] & main|' >fontes.list
  apt_privado apt-get update
}

# Unpacks a source package into a folder of its name. A mirror may lack the newest version's files.
baixar_fonte() {
  local versao
  for versao in $(apt_privado apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -ruV); do
    if apt_privado apt-get source --only-source --download-only "$1=$versao"; then
      dpkg-source --no-check -x "$1_${versao#*:}.dsc" "$1"
      return
    fi
  done
  falhar "no source of $1 could be fetched"
}

compilar_com_cmake() {
  baixar_fonte "$1"
  cmake -S "$1" -B "$1/saida" -G Ninja --toolchain "$RAIZ/cmake/mingw.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$BIBLIOTECAS_WINDOWS" -DBUILD_SHARED_LIBS=OFF "${@:2}"
  cmake --build "$1/saida"
}

compilar_bibliotecas() {
  local destino=$BIBLIOTECAS_WINDOWS
  listar_fontes
  mkdir -p "$destino/include" "$destino/lib"

  compilar_com_cmake curl -DHTTP_ONLY=ON -DCURL_USE_SCHANNEL=ON -DUSE_WIN32_IDN=ON -DENABLE_UNICODE=ON \
    -DCURL_ZLIB=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DBUILD_CURL_EXE=OFF \
    -DBUILD_TESTING=OFF
  cmake --install curl/saida

  compilar_com_cmake pcre2 -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
  cmake --install pcre2/saida

  compilar_com_cmake utf8proc
  cmake --install utf8proc/saida

  compilar_com_cmake brotli -DBROTLI_DISABLE_TESTS=ON
  cp -r brotli/c/include/brotli "$destino/include/"
  cp brotli/saida/libbrotlidec-static.a "$destino/lib/libbrotlidec.a"
  cp brotli/saida/libbrotlicommon-static.a "$destino/lib/libbrotlicommon.a"

  baixar_fonte libdeflate
  make -C libdeflate -j"$(nproc)" CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar libdeflatestatic.lib
  cp libdeflate/libdeflate.h "$destino/include/"
  cp libdeflate/libdeflatestatic.lib "$destino/lib/libdeflate.a"

  # Boost is used header-only. The link keeps the rest of the host's headers out of sight.
  ln -sfn /usr/include/boost "$destino/include/boost"
  touch "$destino/pronto"
}

garantir_bibliotecas_windows() {
  [[ -e $BIBLIOTECAS_WINDOWS/pronto ]] && return
  anunciar "Building the Windows libraries, once (log: $BIBLIOTECAS_WINDOWS.log)"
  local obra=$BIBLIOTECAS_WINDOWS.obra
  rm -rf "$obra" && mkdir -p "$obra"
  # The sources are found through the system's package lists, which a container may have dropped.
  como_root apt-get update -qq || true
  # As a job, because `set -e` is off inside a command whose status is tested.
  (cd "$obra" && compilar_bibliotecas) >"$BIBLIOTECAS_WINDOWS.log" 2>&1 &
  wait $! || falhar "$(tail -n 30 "$BIBLIOTECAS_WINDOWS.log")"
  rm -rf "$obra"
}
