# Writes the shipped Lista.dat: the search servers of VARTONEX_SERVIDORES (separated by ";"), one a line
# with CR LF, in Windows-1252 as every file the programs read, into SAIDA. Run at configure time, or
# with `cmake -DVARTONEX_SERVIDORES=... -DSAIDA=... -P ListaServidores.cmake`. An address the
# downloader could not use stops here rather than reaching the users, and SAIDA is left as it was.
set(texto "")
# Blanks and control characters, which would split or break a line.
string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 127 controles)
foreach(servidor IN LISTS VARTONEX_SERVIDORES)
  if(servidor STREQUAL "")
    continue()
  endif()
  if(NOT servidor MATCHES "^[Hh][Tt][Tt][Pp][Ss]?://[^/@:]" OR servidor MATCHES "[ ${controles}]")
    message(FATAL_ERROR "VARTONEX_SERVIDORES: \"${servidor}\" is not an http:// or https:// address "
                        "with a host and without blanks or control characters (addresses are separated by ';')")
  endif()
  string(APPEND texto "${servidor}\r\n")
endforeach()
if(texto STREQUAL "")
  message(FATAL_ERROR "VARTONEX_SERVIDORES names no search server")
endif()
file(WRITE "${SAIDA}.utf8" "${texto}")
execute_process(COMMAND iconv -f UTF-8 -t WINDOWS-1252 -o "${SAIDA}.novo" "${SAIDA}.utf8"
                RESULT_VARIABLE resultado ERROR_VARIABLE erro)
file(REMOVE "${SAIDA}.utf8")
if(NOT resultado EQUAL 0)
  file(REMOVE "${SAIDA}.novo")
  message(FATAL_ERROR "VARTONEX_SERVIDORES: an address holds a character outside Windows-1252 (${erro})")
endif()
file(RENAME "${SAIDA}.novo" "${SAIDA}")
