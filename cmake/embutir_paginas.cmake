# Script: compresses the files NOMES of the folder PASTA with the program BROTLI into the C++ source SAIDA.
foreach(nome IN LISTS NOMES)
  execute_process(COMMAND ${BROTLI} --force --best --output=${SAIDA}.br ${PASTA}/${nome} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${SAIDA}.br bytes HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" bytes "${bytes}")
  string(APPEND entradas "    {\"/${nome}\", \"${bytes}\"sv},\n")
endforeach()
file(REMOVE ${SAIDA}.br)

# CMake has no Base64 of its own.
file(SHA256 ${PASTA}/lancador.js resumo)
string(TOUPPER ${resumo} resumo)
execute_process(COMMAND echo ${resumo} COMMAND basenc --base16 --decode COMMAND base64
                OUTPUT_VARIABLE resumo OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

file(WRITE ${SAIDA} "#include \"main/contexto.h\"
namespace lunaveil {
using namespace std::string_view_literals;
constexpr TabelaDePaginas::Entrada ENTRADAS[] = {
${entradas}};
const TabelaDePaginas ARQUIVOS_PAGINA{ENTRADAS, \"'sha256-${resumo}'\"};
}
")
