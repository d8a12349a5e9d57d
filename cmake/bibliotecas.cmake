# The libraries of others, as the one target `bibliotecas`.
add_library(bibliotecas INTERFACE)

find_package(Threads REQUIRED)
find_path(PASTA_DO_BOOST boost/unordered/unordered_flat_map.hpp REQUIRED)
target_include_directories(bibliotecas SYSTEM INTERFACE ${PASTA_DO_BOOST})

foreach(nome curl deflate pcre2-8 utf8proc brotlidec brotlicommon)
  find_library(BIBLIOTECA_${nome} ${nome} REQUIRED)
  target_link_libraries(bibliotecas INTERFACE ${BIBLIOTECA_${nome}})
endforeach()

if(WIN32)
  target_compile_definitions(bibliotecas INTERFACE CURL_STATICLIB PCRE2_STATIC UTF8PROC_STATIC)
  target_link_libraries(bibliotecas INTERFACE bcrypt crypt32 mswsock normaliz wintrust ws2_32)
else()
  find_package(OpenSSL REQUIRED)
  target_link_libraries(bibliotecas INTERFACE OpenSSL::Crypto)
endif()
target_link_libraries(bibliotecas INTERFACE Threads::Threads)
