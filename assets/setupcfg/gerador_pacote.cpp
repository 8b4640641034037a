// Builds the auto-configuration's packed file from the readable sources beside this file: for each speed
// class, its GUI file and its configuration file, line ends made CR LF, each padded to the exact length
// of its range. Checks the result against the class table and fails the build on any mismatch.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

#include "config/ClasseVelocidade.h"

namespace {

int Falhar(const QString& texto)
{
    std::fprintf(stderr, "gerador_pacote: %s\n", qPrintable(texto));
    return 1;
}

// The source's text with CR LF line ends; empty and ok=false when it is missing or not plain ASCII.
QByteArray Fonte(const QString& caminho, QString& erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = caminho + QStringLiteral(": cannot be read");
        return {};
    }
    QByteArray texto = f.readAll();
    for (const char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (b > 0x7E || (b < 0x20 && b != '\n' && b != '\r' && b != '\t')) {
            erro = caminho + QStringLiteral(": only plain ASCII text belongs in a configuration source");
            return {};
        }
    }
    texto.replace("\r\n", "\n");
    texto.replace("\n", "\r\n");
    return texto;
}

// The configuration file is padded with comment lines, so the emulator reads nothing new and the menu's
// line updates still work; the GUI file, a data file, with zero bytes.
QByteArray Preencher(QByteArray texto, qint64 tamanho, bool comentarios)
{
    if (!comentarios) {
        texto.append(QByteArray(tamanho - texto.size(), '\0'));
        return texto;
    }
    if (!texto.isEmpty() && !texto.endsWith("\r\n") && texto.size() + 2 <= tamanho)
        texto.append("\r\n");
    while (texto.size() < tamanho) {
        qint64 resta = tamanho - texto.size();
        qint64 linha = qMin<qint64>(resta, 72);
        if (resta - linha == 1) // never leave a single byte for the last line
            --linha;
        if (linha >= 3)
            texto.append(';').append(QByteArray(linha - 3, '-')).append("\r\n");
        else if (linha == 2)
            texto.append("\r\n");
        else
            texto.append(' ');
    }
    return texto;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return Falhar(QStringLiteral("usage: gerador_pacote <sources folder> <packed file>"));
    const QDir fontes(QString::fromLocal8Bit(argv[1]));
    const QString saida = QString::fromLocal8Bit(argv[2]);

    QByteArray pacote;
    QList<QByteArray> pecas;
    for (const ClasseVelocidade& c : kClassesVelocidade) {
        const QString pasta = QStringLiteral("classe%1/").arg(c.Numero, 2, 10, QLatin1Char('0'));
        const struct {
            QString nome;
            std::int64_t inicio, fim;
            bool comentarios;
        } partes[] = {{c.ArquivoGui(), c.InicioGui, c.FimGui, false}, {c.ArquivoCfg(), c.InicioCfg, c.FimCfg, true}};
        for (const auto& parte : partes) {
            QString erro;
            const QString caminho = fontes.filePath(pasta + parte.nome);
            const QByteArray texto = Fonte(caminho, erro);
            if (!erro.isEmpty())
                return Falhar(erro);
            const qint64 tamanho = parte.fim - parte.inicio + 1;
            if (texto.size() > tamanho)
                return Falhar(QStringLiteral("%1: %2 bytes, the piece holds %3").arg(caminho).arg(texto.size()).arg(tamanho));
            if (pacote.size() + 1 != parte.inicio)
                return Falhar(QStringLiteral("%1 would start at %2, not %3").arg(caminho).arg(pacote.size() + 1).arg(parte.inicio));
            pecas.append(Preencher(texto, tamanho, parte.comentarios));
            pacote.append(pecas.back());
        }
    }

    // Written aside and read back, so a wrong file never takes the place of a good one.
    const QString temporario = saida + QStringLiteral(".tmp");
    {
        QFile f(temporario);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pacote) != pacote.size() || !f.flush())
            return Falhar(temporario + QStringLiteral(": cannot be written"));
    }
    QFile f(temporario);
    const QByteArray lido = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.close();
    bool certo = lido.size() == kTamanhoPacote;
    int i = 0;
    for (const ClasseVelocidade& c : kClassesVelocidade) {
        certo = certo && lido.mid(c.InicioGui - 1, c.FimGui - c.InicioGui + 1) == pecas[i++];
        certo = certo && lido.mid(c.InicioCfg - 1, c.FimCfg - c.InicioCfg + 1) == pecas[i++];
    }
    if (!certo) {
        QFile::remove(temporario);
        return Falhar(QStringLiteral("%1: %2 bytes or a piece out of its range (expected %3 bytes)")
                          .arg(saida).arg(lido.size()).arg(kTamanhoPacote));
    }
    QFile::remove(saida);
    if (!QFile::rename(temporario, saida))
        return Falhar(saida + QStringLiteral(": cannot be replaced"));
    return 0;
}
