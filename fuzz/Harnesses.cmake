# The fuzz harnesses: fuzz/<name>.cpp defines LLVMFuzzerTestOneInput and reads its input through the
# libraries named here. The fuzz build (fuzz/CMakeLists.txt) links each with libFuzzer; the normal
# build replays each one's seeds (tests/fuzz/CMakeLists.txt).
set(VARTONEX_FUZZ_HARNESSES lista linhas resposta url pacote idioma hive)
set(VARTONEX_FUZZ_LIBS_lista vartonex_server vartonex_fetch)
set(VARTONEX_FUZZ_LIBS_linhas vartonex_server vartonex_fetch)
set(VARTONEX_FUZZ_LIBS_resposta vartonex_fetch)
set(VARTONEX_FUZZ_LIBS_url vartonex_fetch)
set(VARTONEX_FUZZ_LIBS_pacote vartonex_core)
set(VARTONEX_FUZZ_LIBS_idioma vartonex_core)
set(VARTONEX_FUZZ_LIBS_hive vartonex_core vartonex_platform)
set(VARTONEX_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
