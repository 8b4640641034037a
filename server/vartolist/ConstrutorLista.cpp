/*
 * Builds the compressed game list, and optionally an extra list, from folders of zip files.
 * Executar resets its state from the options given to the constructor and checks and normalizes
 * those options. It then reads the titles, the pictures, the games and the extras; each step adds
 * to m_erros, which stop the build, or to m_avisos, which do not. Only when there are no errors
 * does Gravar encode, compress and write the lists. The lists carry Windows-1252 text, so names
 * and messages are also checked for characters it cannot represent.
 */
#include "ConstrutorLista.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "Ansi.h"
#include "Endereco.h"
#include "GravacaoSegura.h"
#include "MotivoSistema.h"
#include "ListaJogos.h"
#include "cls_CRC.h"
#include "cls_DAT.h"

namespace servidor {

namespace {

// Names in messages: control characters shown as escapes, so that the operator sees them.
QString Visivel(const QString& texto)
{
    // Control characters become escapes: CR gives "\r", LF "\n", and a tab "\x09"; DEL gives
    // "\x7f".
    QString saida;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\r'))
            saida += QStringLiteral("\\r");
        else if (c == QLatin1Char('\n'))
            saida += QStringLiteral("\\n");
        else if (c.unicode() < 32 || c.unicode() == 127)
            saida += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            saida += c;
    }
    return saida;
}

QString MotivoWindows1252(const QString& texto)
{
    // A round trip through the list's encoding that changes the text means some character cannot
    // be carried.
    if (Ansi::Decodificar(Ansi::Codificar(texto)) != texto)
        return QStringLiteral("tem caracteres que a lista (Windows-1252) não representa");
    return QString();
}

QString MotivoNome(const QString& nome)
{
    // ListaJogos' own rules are applied first, then the encoding; the first reason found is
    // returned.
    const QString motivo = ListaJogos::MotivoNomeInvalido(nome);
    return motivo.isEmpty() ? MotivoWindows1252(nome) : motivo;
}

QString MotivoMensagem(const QString& texto)
{
    // Refused: an empty message, any "=", and any control character other than LF or a CR directly
    // followed by LF. So "a\r\nb" passes, while "a\rb" fails.
    if (texto.isEmpty())
        return QStringLiteral("está vazia");
    if (texto.contains(QLatin1Char('=')))
        return QStringLiteral("contém \"=\", onde o downloader a cortaria");
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const ushort c = texto.at(i).unicode();
        const bool quebra = c == '\n' || (c == '\r' && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'));
        if ((c < 32 || c == 127) && !quebra)
            return QStringLiteral("contém um caractere de controle");
    }
    return MotivoWindows1252(texto);
}

// The entries of a folder with that extension, whatever its letter case, in the order of their
// names: the files, and a warning for each entry that is not one (a folder, a dangling link, ...).
QStringList Arquivos(const QString& pasta, const QString& extensao, const QString& oque, QStringList& avisos)
{
    // Hidden ones too: nothing in a published folder is left out without a word.
    QStringList nomes = QDir(pasta).entryList({QStringLiteral("*.") + extensao},
                                              QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Sorted by code units, so the list's order does not depend on the directory's order; "Z.zip"
    // comes before "a.zip".
    std::sort(nomes.begin(), nomes.end());
    QStringList arquivos;
    for (const QString& nome : nomes) {
        const QString caminho = QDir(pasta).filePath(nome);
        // isFile follows links, so a link to a file is taken, while a dangling link or a folder
        // only gets a warning.
        if (QFileInfo(caminho).isFile())
            arquivos << nome;
        else
            avisos << QStringLiteral("%1 \"%2\" fica de fora: %3").arg(oque, Visivel(nome), MotivoIlegivel(caminho, false));
    }
    return arquivos;
}

// A picture is saved under its title plus ".gif": that must be a file name the system accepts.
constexpr qsizetype kMaiorNomeArquivo = 255;

} // namespace

// The options are kept as given, and Executar copies them into m_op on each run, so normalized
// values never build on those of an earlier run.
ConstrutorLista::ConstrutorLista(Opcoes opcoes) : m_dadas(std::move(opcoes)) {}

bool ConstrutorLista::Executar()
{
    // Every result of a previous run is cleared, so Executar can be called again on the same
    // object.
    m_op = m_dadas;
    m_titulos = Titulos();
    m_imagens.clear();
    m_imagensSemCaixa.clear();
    m_linhasJogos.clear();
    m_linhasExtra.clear();
    m_arquivosSalvos.clear();
    m_erros.clear();
    m_avisos.clear();
    m_resumo.clear();
    ConferirOpcoes();
    // Title-file read errors join the option errors, and either kind stops the run before any
    // folder is read.
    if (!m_op.Titulos.isEmpty())
        m_titulos.Ler(m_op.Titulos, m_op.Codificacao, m_erros);
    if (!m_erros.isEmpty())
        return false;
    // Pictures are read before games, which look them up. Games are read before extras, whose
    // saved names are checked against the games' names.
    LerImagens();
    LerJogos();
    LerExtras();
    // An empty list is reported only when nothing else went wrong, since a failed step may be why
    // it is empty.
    if (m_erros.isEmpty() && m_linhasJogos.isEmpty() && m_op.Mensagens.isEmpty() && m_op.Pagina.isEmpty() && m_linhasExtra.isEmpty())
        m_erros << QStringLiteral("a lista ficaria vazia: nenhum jogo, mensagem, página ou lista extra");
    // Nothing is written when there is any error.
    return m_erros.isEmpty() && Gravar();
}

// An empty result means the address was refused. The error names the option and the text as given,
// and callers store the empty result.
QString ConstrutorLista::NormalizarEndereco(const QString& Texto, const QString& Opcao, bool PermiteRelativo)
{
    QString motivo;
    const QString endereco = Endereco::Normalizar(Texto, PermiteRelativo, motivo);
    if (endereco.isEmpty())
        m_erros << QStringLiteral("%1 \"%2\": o endereço %3").arg(Opcao, Visivel(Texto), motivo);
    return endereco;
}

// False, with an error, when the path is not a folder or cannot be listed.
bool ConstrutorLista::Pasta(const QString& Caminho, const QString& Opcao)
{
    if (!QFileInfo(Caminho).isDir()) {
        m_erros << QStringLiteral("%1 \"%2\": pasta não encontrada").arg(Opcao, Caminho);
        return false;
    }
    // A folder that cannot be listed would look empty.
    const QString motivo = MotivoIlegivel(Caminho, true);
    if (motivo.isEmpty())
        return true;
    m_erros << QStringLiteral("%1 \"%2\": a pasta não pode ser lida (%3)").arg(Opcao, Caminho, motivo);
    return false;
}

void ConstrutorLista::ConferirOpcoes()
{
    // --games is always checked, so an empty or missing folder is an error.
    Pasta(m_op.Jogos, QStringLiteral("--games"));
    m_op.Base = NormalizarEndereco(m_op.Base, QStringLiteral("--base"), true);
    if (!m_op.Imagens.isEmpty())
        Pasta(m_op.Imagens, QStringLiteral("--pictures"));
    // The pictures' base defaults to the games' base, which is already normalized here.
    m_op.BaseImagens = m_op.BaseImagens.isEmpty() ? m_op.Base
                                                  : NormalizarEndereco(m_op.BaseImagens, QStringLiteral("--pictures-base"), true);
    // The referer must be an absolute address, since relative ones are not allowed for it.
    if (!m_op.Referencia.isEmpty())
        m_op.Referencia = NormalizarEndereco(m_op.Referencia, QStringLiteral("--referer"), false);
    if (!m_op.Pagina.isEmpty())
        m_op.Pagina = NormalizarEndereco(m_op.Pagina, QStringLiteral("--page"), true);
    for (const auto& [tipo, texto] : m_op.Mensagens) {
        const QString motivo = MotivoMensagem(texto);
        if (!motivo.isEmpty())
            m_erros << QStringLiteral("mensagem \"%1\": %2").arg(Visivel(texto), motivo);
    }

    // An empty --output, or one whose folder does not exist, is an error.
    const QFileInfo saida(m_op.Saida);
    if (m_op.Saida.isEmpty() || !saida.absoluteDir().exists())
        m_erros << QStringLiteral("--output \"%1\": a pasta do arquivo não existe").arg(m_op.Saida);
    // Everything below applies only when an extra folder is given.
    if (m_op.Extra.isEmpty())
        return;
    Pasta(m_op.Extra, QStringLiteral("--extra"));
    // The downloader takes an extra-list entry as it stands: it does not put the list's folder in front.
    if (m_op.BaseExtra.isEmpty())
        m_erros << QStringLiteral("--extra pede --extra-base, o endereço completo da pasta dos jogos extras");
    else
        m_op.BaseExtra = NormalizarEndereco(m_op.BaseExtra, QStringLiteral("--extra-base"), false);
    // The extra referer defaults to the extra base with a "/" added when it lacks one, so a base
    // ending in "/extra" gives "/extra/".
    if (m_op.ReferenciaExtra.isEmpty() && !m_op.BaseExtra.isEmpty())
        m_op.ReferenciaExtra = m_op.BaseExtra.endsWith(QLatin1Char('/')) ? m_op.BaseExtra : m_op.BaseExtra + QLatin1Char('/');
    else if (!m_op.ReferenciaExtra.isEmpty())
        m_op.ReferenciaExtra = NormalizarEndereco(m_op.ReferenciaExtra, QStringLiteral("--extra-referer"), false);
    // By default the extra list is listaer.dat, in the game list's folder.
    if (m_op.SaidaExtra.isEmpty())
        m_op.SaidaExtra = saida.absoluteDir().filePath(QStringLiteral("listaer.dat"));
    const QFileInfo saidaExtra(m_op.SaidaExtra);
    if (!saidaExtra.absoluteDir().exists())
        m_erros << QStringLiteral("--extra-output \"%1\": a pasta do arquivo não existe").arg(m_op.SaidaExtra);
    else if (saidaExtra.absoluteFilePath() == saida.absoluteFilePath())
        m_erros << QStringLiteral("--extra-output: a lista extra não pode ser o próprio arquivo da lista");
    // An explicit extra-list address is only normalized; nothing is derived from the output paths.
    if (!m_op.UrlExtra.isEmpty()) {
        m_op.UrlExtra = NormalizarEndereco(m_op.UrlExtra, QStringLiteral("--extra-url"), true);
        return;
    }
    // By default the extra list is published beside the game list, or below its folder.
    const QString relativo = saida.absoluteDir().relativeFilePath(saidaExtra.absoluteFilePath());
    // A path starting with "../" lies outside the list's folder, so no address can be derived from
    // it.
    if (relativo.startsWith(QLatin1String("../"))) {
        m_erros << QStringLiteral("--extra-output fica fora da pasta da lista: diga o seu endereço com --extra-url");
        return;
    }
    for (const QString& parte : relativo.split(QLatin1Char('/')))
        m_op.UrlExtra += QLatin1Char('/') + Endereco::CodificarNome(parte);
}

// Without --pictures nothing is read and games get no picture. Each readable GIF is kept twice: by
// its exact name and by its case-folded name, both without the extension.
void ConstrutorLista::LerImagens()
{
    if (m_op.Imagens.isEmpty())
        return;
    for (const QString& nome : Arquivos(m_op.Imagens, QStringLiteral("gif"), QStringLiteral("figura"), m_avisos)) {
        // The server could not send it either: the games go without it.
        const QString motivo = MotivoIlegivel(QDir(m_op.Imagens).filePath(nome), false);
        if (!motivo.isEmpty()) {
            m_avisos << QStringLiteral("figura \"%1\" fica de fora: não pode ser lida (%2)").arg(Visivel(nome), motivo);
            continue;
        }
        // chopped(4) drops the extension in any letter case, so "Fazenda.GIF" is keyed as
        // "Fazenda".
        m_imagens.insert(nome.chopped(4), nome);
        // A later name with the same folded key replaces an earlier one; in sorted order
        // "fazenda.gif" comes after, and so replaces, "Fazenda.gif".
        m_imagensSemCaixa.insert(nome.chopped(4).toCaseFolded(), nome);
    }
}

// Records the first file for each key and returns false. A later file with the same key adds an
// error that names both files, and returns true.
bool ConstrutorLista::Repetido(QHash<QString, QString>& Vistos, const QString& Chave, const QString& Arquivo,
                               const QString& Oque)
{
    const auto anterior = Vistos.constFind(Chave);
    if (anterior == Vistos.cend()) {
        Vistos.insert(Chave, Arquivo);
        return false;
    }
    m_erros << QStringLiteral("\"%1\" e \"%2\": %3").arg(Visivel(*anterior), Visivel(Arquivo), Oque);
    return true;
}

void ConstrutorLista::LerJogos()
{
    // A missing games folder was already reported by ConferirOpcoes.
    if (!QFileInfo(m_op.Jogos).isDir())
        return;
    // A referer, when given, is appended as "@" plus the address to every game and picture
    // address.
    const QString referencia = m_op.Referencia.isEmpty() ? QString() : QLatin1Char('@') + m_op.Referencia;
    QHash<QString, QString> nomesCurtos, titulos;
    for (const QString& arquivo : Arquivos(m_op.Jogos, QStringLiteral("zip"), QStringLiteral("jogo"), m_avisos)) {
        const QString onde = QStringLiteral("jogo \"%1\"").arg(Visivel(arquivo));
        // The short name is the file name without ".zip": "fazenda.zip" gives "fazenda".
        const QString dos = arquivo.chopped(4);
        bool valido = true;
        QString motivo = MotivoNome(dos);
        if (!motivo.isEmpty()) {
            m_erros << QStringLiteral("%1: o nome curto \"%2\" %3").arg(onde, Visivel(dos), motivo);
            valido = false;
        }
        // A game without a title is shown under its short name, as the menu shows it.
        const auto dado = m_titulos.Titulo(dos);
        const QString titulo = dado.value_or(dos);
        if (!dado && !m_op.Titulos.isEmpty())
            m_avisos << onde + QStringLiteral(": sem título no arquivo de títulos; a lista usa o nome curto");
        // A title that is the short name was judged as such already.
        motivo = (dado || valido) ? MotivoNome(titulo) : QString();
        // A 252-byte title plus ".gif" makes 256 bytes, over the limit of 255.
        if (motivo.isEmpty() && (titulo + QStringLiteral(".gif")).toUtf8().size() > kMaiorNomeArquivo)
            motivo = QStringLiteral("é longo demais para nome de arquivo");
        if (!motivo.isEmpty()) {
            m_erros << QStringLiteral("%1: o título \"%2\" %3").arg(onde, Visivel(titulo), motivo);
            valido = false;
        }
        const bool repetido =
            Repetido(nomesCurtos, cls_DAT::Maiusculas(dos), arquivo,
                     QStringLiteral("o mesmo nome curto \"%1\" (o banco de jogos não distingue maiúsculas)")
                         .arg(cls_DAT::Maiusculas(dos)));
        // When the short name clashed and the title is only that short name, the title check is
        // skipped, because it would report the same clash again.
        if (!repetido || dado)
            Repetido(titulos, titulo.toCaseFolded(), arquivo, QStringLiteral("o mesmo título \"%1\"").arg(titulo));
        // The name the downloader saves the game under, kept so that LerExtras can catch an extra
        // game that would be saved over it.
        m_arquivosSalvos.insert((dos + QStringLiteral(".zip")).toCaseFolded(), arquivo);

        const QString caminho = QDir(m_op.Jogos).filePath(arquivo);
        QString crc;
        // An unreadable file is reported and skipped before its CRC is attempted.
        if (const QString ilegivel = MotivoIlegivel(caminho, false); !ilegivel.isEmpty()) {
            m_erros << QStringLiteral("%1: não foi possível ler o arquivo (%2)").arg(onde, ilegivel);
            continue;
        }
        try {
            // An empty optional is reported as an empty file; a read failure arrives as ErroCRC.
            const auto valor = cls_CRC().CRC2(caminho);
            if (valor)
                crc = cls_CRC::Texto(*valor);
            else
                m_erros << onde + QStringLiteral(": o arquivo está vazio");
        } catch (const ErroCRC& e) {
            m_erros << QStringLiteral("%1: não foi possível ler o arquivo (%2)").arg(onde, QString::fromUtf8(e.what()));
        }
        // Entries with faults still run through every check so that all their errors are reported,
        // but they never become list lines.
        if (!valido || crc.isEmpty())
            continue;

        // A picture named exactly as the title wins over one that differs only in letter case.
        QString figura = m_imagens.value(titulo);
        if (figura.isEmpty())
            figura = m_imagensSemCaixa.value(titulo.toCaseFolded());
        QString imagem;
        // A game without a picture only gets a warning, and only when a pictures folder was given.
        if (!figura.isEmpty())
            imagem = Endereco::Juntar(m_op.BaseImagens, figura) + referencia;
        else if (!m_op.Imagens.isEmpty())
            m_avisos << QStringLiteral("%1: sem figura \"%2.gif\"").arg(onde, titulo);
        m_linhasJogos << ListaJogos::LinhaJogo(titulo, QFileInfo(caminho).size(), crc, imagem,
                                               Endereco::Juntar(m_op.Base, arquivo) + referencia, dos);
    }
}

void ConstrutorLista::LerExtras()
{
    // Each of these cases was already reported by ConferirOpcoes.
    if (m_op.Extra.isEmpty() || !QFileInfo(m_op.Extra).isDir() || m_op.BaseExtra.isEmpty())
        return;
    const QStringList arquivos = Arquivos(m_op.Extra, QStringLiteral("zip"), QStringLiteral("jogo extra"), m_avisos);
    // An extra folder with no zip files is an error.
    if (arquivos.isEmpty())
        m_erros << QStringLiteral("--extra \"%1\": nenhum jogo (.zip) na pasta").arg(m_op.Extra);
    for (const QString& arquivo : arquivos) {
        const QString onde = QStringLiteral("jogo extra \"%1\"").arg(Visivel(arquivo));
        const QString url = Endereco::Juntar(m_op.BaseExtra, arquivo);
        // The downloader names the game after its address: the file name cleaned, without extension.
        const QString nome = ListaJogos::NomeDoArquivo(url.left(url.lastIndexOf(QLatin1Char('.'))));
        const QString motivo = MotivoNome(nome);
        if (!motivo.isEmpty()) {
            m_erros << QStringLiteral("%1: o nome \"%2\" que o downloader lhe daria %3").arg(onde, Visivel(nome), motivo);
            continue;
        }
        // A name that address encoding would change gets a warning, because the downloader will
        // show it differently.
        if (Endereco::CodificarNome(arquivo) != arquivo)
            m_avisos << onde + QStringLiteral(": o downloader o mostrará como \"%1\"; use \"_\" no lugar de espaços e "
                                              "só letras sem acento")
                                   .arg(nome);
        // An empty file is refused, and its line is skipped.
        if (QFileInfo(QDir(m_op.Extra).filePath(arquivo)).size() == 0) {
            m_erros << onde + QStringLiteral(": o arquivo está vazio");
            continue;
        }
        // A clash here adds an error, which stops the build even though the line is still added.
        Repetido(m_arquivosSalvos, ListaJogos::NomeDoArquivo(url).toCaseFolded(), arquivo,
                 QStringLiteral("o downloader gravaria os dois em \"%1\"").arg(ListaJogos::NomeDoArquivo(url)));
        m_linhasExtra << ListaJogos::LinhaExtra(url, m_op.ReferenciaExtra);
    }
}

// The list's lines are written in this order: messages, the page (type 1), the extra list (type
// 2), then the games.
bool ConstrutorLista::Gravar()
{
    QString texto;
    for (const auto& [tipo, mensagem] : m_op.Mensagens)
        texto += ListaJogos::LinhaMensagem(tipo, mensagem);
    if (!m_op.Pagina.isEmpty())
        texto += ListaJogos::LinhaEndereco(1, m_op.Pagina);

    // Both lists are written beside their places and moved there only when both are complete.
    GravacaoSegura extra(m_op.SaidaExtra);
    if (!m_linhasExtra.isEmpty()) {
        if (!extra.Gravar(ListaJogos::Comprimir(Ansi::Codificar(m_linhasExtra.join(QString()))))) {
            m_erros << QStringLiteral("não foi possível gravar \"%1\"").arg(m_op.SaidaExtra);
            return false;
        }
        // The downloader compares this with the checksum of the copy it keeps, to fetch it only when it changed.
        try {
            // The CRC is taken from the extra list just written, so the game list always matches
            // the extra list that is published with it.
            texto += ListaJogos::LinhaEndereco(2, m_op.UrlExtra, cls_CRC::Texto(cls_CRC().CRC(extra.Arquivo())));
        } catch (const ErroCRC& e) {
            m_erros << QStringLiteral("não foi possível ler \"%1\" (%2)").arg(m_op.SaidaExtra, QString::fromUtf8(e.what()));
            return false;
        }
    }
    texto += m_linhasJogos.join(QString());

    GravacaoSegura lista(m_op.Saida);
    if (!lista.Gravar(ListaJogos::Comprimir(Ansi::Codificar(texto)))) {
        m_erros << QStringLiteral("não foi possível gravar \"%1\"").arg(m_op.Saida);
        return false;
    }
    // The extra list is confirmed before the game list, and both only after both were written; any
    // failure here is reported under the game list's path.
    if ((!m_linhasExtra.isEmpty() && !extra.Confirmar()) || !lista.Confirmar()) {
        m_erros << QStringLiteral("não foi possível gravar \"%1\"").arg(m_op.Saida);
        return false;
    }
    // The summary names each written file with its number of games.
    m_resumo = QStringLiteral("%1: %2 jogo(s)").arg(m_op.Saida, QString::number(m_linhasJogos.size()));
    if (!m_linhasExtra.isEmpty())
        m_resumo += QStringLiteral("; %1: %2 jogo(s)").arg(m_op.SaidaExtra, QString::number(m_linhasExtra.size()));
    return true;
}

} // namespace servidor
