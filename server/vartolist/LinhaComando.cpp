/*
 * Parses the vartolist command line into one of three actions: build, check a published list, or
 * show help. Ler resets its state and walks the arguments once. It fills Opcoes through a table of
 * pointers to QString members or through special cases, and records each non-repeatable option
 * name so that repeats and the later combination rules can be checked. Every failure goes through
 * Falha, which stores one message and returns false. Ajuda returns the fixed usage text.
 */
#include "LinhaComando.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace servidor {

namespace {

// Pairs an option name with the Opcoes QString member it sets, so most options need no code of
// their own.
struct OpcaoTexto {
    const char* nome;
    QString Opcoes::*campo;
};

// Only plain text options appear here. The --message options, --check, --encoding and --extra-url
// are handled before the lookup, and --help and -h are handled before any value is read.
const std::array<OpcaoTexto, 12> kTextos{{
    {"--games", &Opcoes::Jogos},
    {"--base", &Opcoes::Base},
    {"--output", &Opcoes::Saida},
    {"--titles", &Opcoes::Titulos},
    {"--pictures", &Opcoes::Imagens},
    {"--pictures-base", &Opcoes::BaseImagens},
    {"--referer", &Opcoes::Referencia},
    {"--page", &Opcoes::Pagina},
    {"--extra", &Opcoes::Extra},
    {"--extra-base", &Opcoes::BaseExtra},
    {"--extra-referer", &Opcoes::ReferenciaExtra},
    {"--extra-output", &Opcoes::SaidaExtra},
}};

} // namespace

// Returns false so callers can write return Falha(...). m_erro keeps only the latest message, with
// a pointer to --help appended.
bool LinhaComando::Falha(const QString& Texto)
{
    m_erro = Texto + QStringLiteral(" (vartolist --help explica as opções)");
    return false;
}

bool LinhaComando::Ler(const QStringList& Argumentos)
{
    // Every field is reset first, so a second call keeps no options, list path or error from an
    // earlier one.
    m_acao = Acao::Construir;
    m_opcoes = servidor::Opcoes();
    m_lista.clear();
    m_erro.clear();
    if (Argumentos.isEmpty())
        return Falha(QStringLiteral("faltam as opções"));
    QSet<QString> dadas;
    for (qsizetype i = 0; i < Argumentos.size(); ++i) {
        QString nome = Argumentos.at(i);
        // Help wins wherever it appears as an option name, even after other options, and it skips
        // every later check. It is not seen when it is taken as a value, though: in "--games
        // --help" it becomes the games folder.
        if (nome == QLatin1String("--help") || nome == QLatin1String("-h")) {
            m_acao = Acao::Ajuda;
            return true;
        }
        if (!nome.startsWith(QLatin1String("--")))
            return Falha(QStringLiteral("argumento inesperado \"%1\"").arg(nome));
        QString valor;
        // The first "=" splits name and value, so "--message=a=b" gives the value "a=b" and
        // "--base=" gives an empty value. Without "=", the next argument is the value, whatever it
        // looks like.
        const qsizetype igual = nome.indexOf(QLatin1Char('='));
        if (igual >= 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
        } else if (i + 1 < Argumentos.size()) {
            valor = Argumentos.at(++i);
        } else {
            return Falha(QStringLiteral("a opção %1 pede um valor").arg(nome));
        }

        // Messages may repeat and are never entered in dadas, so they cannot trip the duplicate
        // rule. --message is type 7, while --message8 and --message9 take their type from the last
        // digit of the name.
        if (nome == QLatin1String("--message") || nome == QLatin1String("--message7")
            || nome == QLatin1String("--message8") || nome == QLatin1String("--message9")) {
            const int tipo = nome == QLatin1String("--message") ? 7 : nome.back().digitValue();
            m_opcoes.Mensagens.append({tipo, valor});
            continue;
        }
        // The check uses the name without its value, so "--base=/a" and "--base /b" given together
        // are refused as a repeat.
        if (dadas.contains(nome))
            return Falha(QStringLiteral("a opção %1 foi dada duas vezes").arg(nome));
        dadas.insert(nome);
        if (nome == QLatin1String("--check")) {
            m_lista = valor;
            continue;
        }
        if (nome == QLatin1String("--encoding")) {
            // Accepted in any letter case, in two spellings each; anything else stops the parse.
            const QString v = valor.toLower();
            if (v == QLatin1String("windows-1252") || v == QLatin1String("cp1252"))
                m_opcoes.Codificacao = Titulos::Codificacao::Windows1252;
            else if (v == QLatin1String("utf-8") || v == QLatin1String("utf8"))
                m_opcoes.Codificacao = Titulos::Codificacao::Utf8;
            else
                return Falha(QStringLiteral("--encoding aceita windows-1252 ou utf-8, não \"%1\"").arg(valor));
            continue;
        }
        if (nome == QLatin1String("--extra-url")) {
            m_opcoes.UrlExtra = valor;
            continue;
        }
        const auto texto = std::find_if(kTextos.begin(), kTextos.end(),
                                        [&nome](const OpcaoTexto& o) { return nome == QLatin1String(o.nome); });
        if (texto == kTextos.end())
            return Falha(QStringLiteral("opção desconhecida %1").arg(nome));
        // Assigns through the member pointer, setting exactly the field paired with this name in
        // kTextos.
        m_opcoes.*(texto->campo) = valor;
    }

    if (dadas.contains(QStringLiteral("--check"))) {
        // --check must be the only option. Any other recorded option makes the set larger than
        // one, and messages are checked separately because they never enter the set.
        if (dadas.size() > 1 || !m_opcoes.Mensagens.isEmpty())
            return Falha(QStringLiteral("--check não se combina com outras opções"));
        m_acao = Acao::Conferir;
        return true;
    }
    QStringList faltam;
    // All missing required options are named in one message, for example "falta --base, --output".
    for (const char* obrigatoria : {"--games", "--base", "--output"}) {
        if (!dadas.contains(QLatin1String(obrigatoria)))
            faltam << QLatin1String(obrigatoria);
    }
    if (!faltam.isEmpty())
        return Falha(QStringLiteral("falta %1").arg(faltam.join(QStringLiteral(", "))));
    // The test is on the value, not on dadas, so "--extra=" with an empty value counts as no
    // --extra, and then any of these dependent options is refused.
    if (m_opcoes.Extra.isEmpty()) {
        for (const char* dependente : {"--extra-base", "--extra-referer", "--extra-output", "--extra-url"}) {
            if (dadas.contains(QLatin1String(dependente)))
                return Falha(QStringLiteral("%1 sem --extra").arg(QLatin1String(dependente)));
        }
    }
    return true;
}

QString LinhaComando::Ajuda()
{
    // Fixed text that uses no parsed state.
    return QStringLiteral(
        "vartolist: escreve a lista de jogos que um servidor de busca publica para o downloader do Vartonex.\n"
        "\n"
        "Uso:\n"
        "  vartolist --games PASTA --base ENDEREÇO --output ARQUIVO [opções]\n"
        "  vartolist --check LISTA\n"
        "  vartolist --help\n"
        "\n"
        "A lista leva, para cada jogo (arquivo .zip da pasta), o título, o tamanho, o CRC, o endereço da figura,\n"
        "o endereço do arquivo e o nome curto (o nome do arquivo sem .zip). É comprimida como o downloader a lê:\n"
        "o tamanho em hexadecimal, \"|\" e o fluxo zlib; os textos vão em Windows-1252.\n"
        "Endereços com espaços, acentos ou outros caracteres fora do conjunto seguro vão codificados (%20, ...).\n"
        "Nada é gravado quando alguma entrada é recusada: a saída diz qual e por quê (estado de saída 1).\n"
        "\n"
        "Opções:\n"
        "  --games PASTA           pasta dos jogos (.zip, em qualquer caixa); o nome curto é o nome do arquivo\n"
        "                          sem .zip\n"
        "  --base ENDEREÇO         endereço dessa pasta no servidor: http://servidor/jogos ou\n"
        "                          https://servidor/jogos, ou /jogos, que o downloader completa com a pasta\n"
        "                          de onde baixou a lista\n"
        "  --output ARQUIVO        a lista de jogos a gravar (por exemplo lista.dat)\n"
        "  --titles ARQUIVO        os títulos: um vartonex.dat (registros |NOMECURTO=Título|) ou um texto com\n"
        "                          linhas NOMECURTO=Título (linhas vazias e começadas por # são puladas,\n"
        "                          espaços nas pontas não contam, um nome curto só uma vez); um jogo sem\n"
        "                          título leva o nome curto\n"
        "  --encoding CÓDIGO       windows-1252 ou utf-8: a codificação do arquivo de títulos (padrão:\n"
        "                          windows-1252 para um vartonex.dat, utf-8 para um texto)\n"
        "  --pictures PASTA        pasta das figuras, cada uma com o título do jogo e .gif (Título.gif; sem\n"
        "                          distinguir maiúsculas, o nome exato vence)\n"
        "  --pictures-base ENDEREÇO  endereço da pasta das figuras (padrão: o de --base)\n"
        "  --referer ENDEREÇO      página (endereço completo) citada no cabeçalho Referer dos pedidos de\n"
        "                          jogos e figuras; vai depois de um \"@\" em cada endereço\n"
        "  --page ENDEREÇO         página que o downloader mostra no seu painel (linha tipo 1)\n"
        "  --message TEXTO         mensagem mostrada ao ler a lista (linha tipo 7); \"/n\" ou uma quebra de\n"
        "                          linha a divide; pode vir várias vezes; --message8 e --message9 dão os\n"
        "                          tipos 8 e 9; não pode ter \"=\"\n"
        "  --extra PASTA           pasta dos jogos não testados, para a lista extra (linha tipo 2); o\n"
        "                          downloader os mostra com * e o nome do arquivo, \"_\" virando espaço\n"
        "  --extra-base ENDEREÇO   endereço completo (http://... ou https://...) dessa pasta; obrigatório\n"
        "                          com --extra\n"
        "  --extra-referer ENDEREÇO  referência (endereço completo) das entradas da lista extra (padrão:\n"
        "                          o de --extra-base)\n"
        "  --extra-output ARQUIVO  a lista extra a gravar (padrão: listaer.dat ao lado de --output)\n"
        "  --extra-url ENDEREÇO    endereço da lista extra na lista de jogos (padrão: o seu caminho a partir\n"
        "                          da pasta da lista, como /listaer.dat)\n"
        "  --check LISTA           mostra as entradas de uma lista (de jogos ou extra) já publicada, o que o\n"
        "                          downloader recusaria nela e os títulos ou nomes curtos repetidos, que a\n"
        "                          construção recusa (estado de saída 1 quando há problemas)\n"
        "  --help                  este texto\n"
        "\n"
        "Recusados: títulos e nomes curtos vazios ou com \"|\", \"=\", \"/\", \"\\\", \"..\", quebras de linha,\n"
        "caracteres de controle ou fora do Windows-1252; dois jogos com o mesmo nome curto ou o mesmo título\n"
        "(sem distinguir maiúsculas); arquivos vazios ou que não podem ser lidos; pastas que não podem ser lidas.\n"
        "Avisos (a lista é gravada mesmo assim, cada caso nomeado): jogo sem título no arquivo de títulos, jogo\n"
        "sem figura; ficam de fora as entradas .zip ou .gif que não são arquivos (pastas, links quebrados) e as\n"
        "figuras que não podem ser lidas.\n"
        "\n"
        "Exemplo: a pasta site/ publicada em http://jogos.exemplo.com.br/, com site/jogos/*.zip,\n"
        "site/figuras/*.gif, site/extra/*.zip e os títulos em titulos.txt:\n"
        "  vartolist --games site/jogos --base /jogos --pictures site/figuras --pictures-base /figuras \\\n"
        "            --titles titulos.txt --message \"Bem-vindo!/nJogos novos toda semana.\" \\\n"
        "            --extra site/extra --extra-base http://jogos.exemplo.com.br/extra \\\n"
        "            --output site/lista.dat\n"
        "escreve site/lista.dat e site/listaer.dat, e\n"
        "  vartolist --check site/lista.dat\n"
        "mostra o que a lista leva. As opções também se escrevem --opção=valor.\n"
        "Os servidores de busca do downloader ficam no Lista.dat ao lado dos programas, um endereço por\n"
        "linha: http://jogos.exemplo.com.br/lista.dat ou https://jogos.exemplo.com.br/lista.dat (um\n"
        "redirecionamento de http:// para https:// também serve)\n");
}

} // namespace servidor
