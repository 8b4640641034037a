/* Stand-in for the emulator's Windows build, run through wine by the tests. It does what the menu
 * relies on, the way a Windows program does it (ANSI calls, so in the ANSI code page):
 *   - reads "SaveDirectory = " and "GameDirectory = " from zsnesw.cfg in its working folder;
 *   - opens the game through its argument, and again through the games folder;
 *   - writes "<game's name>.srm" into the saves folder.
 * Everything it saw goes to "<its own path without .exe>.log", one "name=value" a line, written whole
 * (through a temporary file) so a reader never sees half of it. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static char pasta_save[MAX_PATH * 2];
static char pasta_game[MAX_PATH * 2];

/* The value of a configuration line when it starts with the key (letter case ignored). */
static int valor(const char *linha, const char *chave, char *destino, size_t tamanho)
{
    size_t n = strlen(chave);
    if (_strnicmp(linha, chave, n) != 0)
        return 0;
    linha += n;
    while (*linha == ' ')
        ++linha;
    snprintf(destino, tamanho, "%s", linha);
    destino[strcspn(destino, "\r\n")] = '\0';
    return 1;
}

static void ler_configuracao(FILE *log)
{
    char linha[MAX_PATH * 2];
    FILE *cfg = fopen("zsnesw.cfg", "rb");
    fprintf(log, "cfg=%s\n", cfg ? "lida" : "ausente");
    if (!cfg)
        return;
    while (fgets(linha, sizeof linha, cfg)) {
        valor(linha, "SaveDirectory =", pasta_save, sizeof pasta_save);
        valor(linha, "GameDirectory =", pasta_game, sizeof pasta_game);
    }
    fclose(cfg);
    fprintf(log, "SaveDirectory=%s\nGameDirectory=%s\n", pasta_save, pasta_game);
}

/* Opens a file and tells how many bytes it holds, or -1. */
static long tamanho(const char *caminho)
{
    long n = -1;
    FILE *f = fopen(caminho, "rb");
    if (f) {
        fseek(f, 0, SEEK_END);
        n = ftell(f);
        fclose(f);
    }
    return n;
}

int main(int argc, char **argv)
{
    char proprio[MAX_PATH], registro[MAX_PATH + 8], temporario[MAX_PATH + 8], pasta[MAX_PATH];
    char caminho[MAX_PATH * 3], nome[MAX_PATH];
    const char *base;
    char *ponto;
    FILE *log, *save;
    int i;

    GetModuleFileNameA(NULL, proprio, sizeof proprio);
    ponto = strrchr(proprio, '.');
    if (ponto)
        *ponto = '\0';
    snprintf(registro, sizeof registro, "%s.log", proprio);
    snprintf(temporario, sizeof temporario, "%s.tmp", proprio);
    log = fopen(temporario, "wb");
    if (!log)
        return 1;

    GetCurrentDirectoryA(sizeof pasta, pasta);
    fprintf(log, "pasta=%s\n", pasta);
    for (i = 1; i < argc; ++i)
        fprintf(log, "arg=%s\n", argv[i]);
    ler_configuracao(log);

    if (argc > 1) {
        fprintf(log, "jogo pelo argumento=%ld\n", tamanho(argv[1]));
        base = strrchr(argv[1], '\\');
        base = base ? base + 1 : argv[1];
        snprintf(nome, sizeof nome, "%s", base);
        snprintf(caminho, sizeof caminho, "%s\\%s", pasta_game, nome);
        fprintf(log, "jogo pela pasta=%ld\n", tamanho(caminho));

        ponto = strrchr(nome, '.');
        if (ponto)
            *ponto = '\0';
        snprintf(caminho, sizeof caminho, "%s\\%s.srm", pasta_save, nome);
        save = fopen(caminho, "wb");
        fprintf(log, "save=%s %s\n", caminho, save ? "gravado" : "falhou");
        if (save) {
            fputs("memoria do jogo", save);
            fclose(save);
        }
    }
    fclose(log);
    return MoveFileExA(temporario, registro, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
