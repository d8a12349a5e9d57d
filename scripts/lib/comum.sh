# Sourced by every script: strict mode, the project's folders and package installation.
set -euo pipefail

RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# What is slow to make and the same for every checkout lives outside the tree.
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/lunaveil-dev

anunciar() { printf '\n== %s\n' "$*"; }

falhar() {
  printf 'error: %s\n' "$*" >&2
  exit 1
}

como_root() {
  if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Installs those of the named Debian packages that are missing.
instalar_pacotes() {
  local pacote faltam=()
  for pacote; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$pacote" 2>/dev/null) == installed ]] || faltam+=("$pacote")
  done
  ((${#faltam[@]})) || return 0
  anunciar "Installing ${faltam[*]}"
  # An unrelated source that is out of reach must not stop us: the installation itself decides.
  como_root apt-get update -qq || true
  como_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltam[@]}" >/dev/null
}
