#include "ProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace ProgramFolder {

namespace {

// A record larger than this was not written by us; it is read as empty, so nothing is replaced.
constexpr qint64 kRegistroMaximo = 1 << 20;

QString ComBarra(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// The file's SHA-256 in lower-case hexadecimal; empty when it cannot be read.
QByteArray Resumo(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return {};
    return hash.result().toHex();
}

QHash<QString, QByteArray> LerRegistro(const QString& arquivo)
{
    QHash<QString, QByteArray> registro;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kRegistroMaximo)
        return registro;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        // A line in another shape (edited by hand, cut short) is skipped: that file is then kept.
        const QByteArray resumo = linha.left(64);
        const QString nome = QString::fromUtf8(linha.mid(66));
        if (linha.mid(64, 2) != "  " || resumo.size() != 64 || nome.isEmpty() || nome.contains(QLatin1Char('/')))
            continue;
        bool hexa = true;
        for (const char c : resumo)
            hexa = hexa && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (hexa)
            registro.insert(nome, resumo);
    }
    return registro;
}

bool GravarRegistro(const QString& arquivo, const QHash<QString, QByteArray>& registro)
{
    QStringList nomes = registro.keys();
    nomes.sort();
    QByteArray texto;
    for (const QString& nome : nomes)
        texto += registro.value(nome) + "  " + nome.toUtf8() + '\n';
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size() && f.commit();
}

// Copies a shipped file through a temporary file, so a copy cut short (a full disk, another program
// starting at the same time) never replaces the one there; the user may change the copy.
bool Copiar(const QString& origem, const QString& destino)
{
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    char bloco[65536];
    for (;;) {
        const qint64 lidos = entrada.read(bloco, sizeof bloco);
        if (lidos < 0)
            return false;
        if (lidos == 0)
            break;
        if (saida.write(bloco, lidos) != lidos)
            return false;
    }
    if (!saida.commit())
        return false;
    QFile::setPermissions(destino, entrada.permissions() | QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

} // namespace

QStringList Programas()
{
    return {QStringLiteral("vartonex"), QStringLiteral("vartofetch"), QStringLiteral("vartosetup")};
}

QString Registro()
{
    return QStringLiteral(".enviados.sha256");
}

bool PastaDoSistema(const QString& pasta)
{
    const QString limpa = ComBarra(QDir::cleanPath(pasta));
    return limpa.startsWith(QLatin1String("/usr/")) || limpa.startsWith(QLatin1String("/opt/"));
}

QString Escolher(const QString& pastaExecutavel, bool gravavel, const QString& pastaDados)
{
    // Root may write an installation under /usr, but what a run leaves there would outlive the
    // package: it too runs from its per-user folder.
    if (gravavel && !PastaDoSistema(pastaExecutavel))
        return ComBarra(pastaExecutavel);
    return ComBarra(pastaDados) + QStringLiteral("vartonex/");
}

void Preparar(const QString& pastaExecutavel, const QString& pastaUsuario)
{
    QDir().mkpath(pastaUsuario);
    const QDir origem(pastaExecutavel);
    const QStringList programas = Programas();
    const QString arquivoRegistro = ComBarra(pastaUsuario) + Registro();
    QHash<QString, QByteArray> registro = LerRegistro(arquivoRegistro);
    const QHash<QString, QByteArray> lido = registro;
    for (const QFileInfo& info : origem.entryInfoList(QDir::Files)) {
        const QString destino = ComBarra(pastaUsuario) + info.fileName();
        const QFileInfo atual(destino);
        const bool programa = programas.contains(info.fileName());
        // A link that no longer points at a program (a moved installation) is made again; so is a
        // program's link into another installation, so the menu always starts its own companions.
        if (atual.isSymLink() && (!atual.exists() || (programa && atual.symLinkTarget() != info.absoluteFilePath())))
            QFile::remove(destino);
        const bool existe = QFileInfo::exists(destino) || QFileInfo(destino).isSymLink();
        if (programa) {
            if (!existe)
                QFile::link(info.absoluteFilePath(), destino);
            continue;
        }
        const QByteArray enviado = Resumo(info.absoluteFilePath());
        if (enviado.isEmpty())
            continue;
        if (!existe) {
            if (Copiar(info.absoluteFilePath(), destino))
                registro.insert(info.fileName(), enviado);
            continue;
        }
        // A link or folder of the user's under a shipped name is theirs.
        if (atual.isSymLink() || !atual.isFile())
            continue;
        const QByteArray copia = Resumo(destino);
        if (copia == enviado) {
            registro.insert(info.fileName(), enviado); // also a copy made before the record was kept
        } else if (!copia.isEmpty() && registro.value(info.fileName()) == copia) {
            // Still as copied from an older installation: the newer shipped file replaces it.
            if (Copiar(info.absoluteFilePath(), destino))
                registro.insert(info.fileName(), enviado);
        }
        // Otherwise the user changed it (or it came before the record): it stays.
    }
    if (registro != lido)
        GravarRegistro(arquivoRegistro, registro);
}

QString Resolver(const QString& pastaExecutavel)
{
    const QString canonica = QFileInfo(pastaExecutavel).canonicalFilePath();
    const QString executavel = canonica.isEmpty() ? pastaExecutavel : canonica;
    const bool gravavel = QFileInfo(executavel).isWritable();
    QString dados = qEnvironmentVariable("XDG_DATA_HOME");
    if (dados.isEmpty() || !QDir::isAbsolutePath(dados))
        dados = QDir::homePath() + QStringLiteral("/.local/share");
    const QString pasta = Escolher(executavel, gravavel, dados);
    if (pasta != ComBarra(executavel))
        Preparar(executavel, pasta);
    return pasta;
}

} // namespace ProgramFolder
