# Sourced after comum.sh: a display for programs that open windows.

# Room for the window at its restored size, with its frame, on a display scaled to 125%.
TAMANHO_DA_TELA=1680x1050
ESPERA_PELA_TELA_S=60
PACOTES_DA_TELA=(xvfb openbox)
# What the Linux program needs to run, beyond what it is built with.
PACOTES_DO_QT=(libqt6webenginecore6-bin libgl1-mesa-dri fonts-dejavu-core)

# Qt's engine refuses to start sandboxed as root.
if ((EUID == 0)); then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

# Runs a command on a display of its own, and gives the command's exit code.
com_tela() (
  instalar_pacotes "${PACOTES_DA_TELA[@]}"
  pasta=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$pasta"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
  mkfifo "$pasta/avisos"
  exec {avisos}<>"$pasta/avisos"
  esperar_aviso() { read -rt $ESPERA_PELA_TELA_S -u "$avisos" || falhar "$1 did not start: $(<"$pasta/log")"; }

  Xvfb -displayfd "$avisos" -screen 0 "${TAMANHO_DA_TELA}x24" -dpi 96 -nolisten tcp -noreset &>"$pasta/log" &
  esperar_aviso Xvfb
  export DISPLAY=:$REPLY
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM

  # Without a window manager nothing is maximized, and no window is asked to close.
  XDG_CONFIG_HOME=$pasta XDG_CACHE_HOME=$pasta \
    openbox --sm-disable --startup "sh -c 'echo >\"$pasta/avisos\"'" &>>"$pasta/log" &
  esperar_aviso openbox

  "$@"
)
