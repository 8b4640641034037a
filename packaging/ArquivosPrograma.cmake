# Run by `cmake --install`: installs the files the build put beside the programs (the programs
# themselves are installed as targets), whatever they are, so a new shipped file needs no rule here.
# Folders, hidden files and what a run from the build's program folder leaves behind (the library,
# the user's emulator and its configuration, a translation, downloads in progress) are not shipped.
set(deixados vartonex.dat listaer.dat language.ini zsnesw.exe zsnes.exe cwsdpmi.exe zsnesw.cfg zsnes.cfg
             zguicfgw.dat zguicfg.dat)
file(GLOB arquivos LIST_DIRECTORIES false "${VARTONEX_PROGRAM_DIR}/*")
set(enviados)
foreach(arquivo IN LISTS arquivos)
  get_filename_component(nome "${arquivo}" NAME)
  string(TOLOWER "${nome}" minusculo)
  list(FIND VARTONEX_PROGRAMS "${nome}" programa)
  list(FIND deixados "${minusculo}" deixado)
  if(programa EQUAL -1 AND deixado EQUAL -1 AND NOT nome MATCHES "^\\." AND NOT minusculo MATCHES "\\.(tmp|log)$")
    list(APPEND enviados "${arquivo}")
  endif()
endforeach()
if(enviados)
  file(INSTALL ${enviados} DESTINATION "${CMAKE_INSTALL_PREFIX}/${VARTONEX_INSTALL_DIR}" USE_SOURCE_PERMISSIONS)
endif()
