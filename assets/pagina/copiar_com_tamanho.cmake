# Copies ORIGEM to DESTINO when ORIGEM has exactly TAMANHO bytes; otherwise the build fails.
file(SIZE "${ORIGEM}" tamanho)
if(NOT tamanho EQUAL TAMANHO)
  message(FATAL_ERROR "${ORIGEM} has ${tamanho} bytes; the downloader shows it only with ${TAMANHO}")
endif()
file(COPY_FILE "${ORIGEM}" "${DESTINO}")
