# Sourced after comum.sh: a private Wine installation for running the Windows build.

PACOTES_DO_WINE=(wine wine64)

# Points Wine at the prefix build/wine/<name>, and makes it if it is missing.
#
#   preparar_wine [name]
preparar_wine() {
  instalar_pacotes "${PACOTES_DO_WINE[@]}"
  export WINEPREFIX=$RAIZ/build/wine/${1:-testes}
  export WINEDEBUG=-all
  # Each of these would wait for a click, or write to the user's own menus.
  export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe='
  # Wine reads file names in the locale's encoding.
  export LC_ALL=C.UTF-8

  # A mark of our own, since an interrupted wineboot leaves a prefix that looks whole.
  [[ ! -e $WINEPREFIX/.pronto ]] || return 0
  encerrar_wine
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  env -u DISPLAY -u WAYLAND_DISPLAY wine wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1 ||
    falhar "wineboot failed: see $WINEPREFIX/wineboot.log"
  # Its desktop has no display, and would be the desktop of every program that follows.
  encerrar_wine
  touch "$WINEPREFIX/.pronto"
}

# Ends every process of the prefix that preparar_wine chose.
encerrar_wine() {
  [[ -d ${WINEPREFIX:-} ]] || return 0
  wineserver --kill || true
  wineserver --wait
}
