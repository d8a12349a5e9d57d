# Sourced after comum.sh: Node.js, for the tools and the tests.

# Installs Debian's Node.js unless there is one already, and the packages of package-lock.json.
preparar_node() {
  command -v node >/dev/null || instalar_pacotes nodejs
  command -v npm >/dev/null || instalar_pacotes npm
  [[ $RAIZ/node_modules/.package-lock.json -nt $RAIZ/package-lock.json ]] ||
    npm ci --prefix "$RAIZ" --no-audit --no-fund --loglevel=error
}
