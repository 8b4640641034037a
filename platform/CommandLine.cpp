#include "CommandLine.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "NativePath.h"

CommandLine CommandLine::Dividir(const QString& comando, const std::function<bool(const QString&)>& existe)
{
    CommandLine linha;
    const QString texto = comando.trimmed();
    if (texto.isEmpty())
        return linha;

    auto resto = [&](qsizetype inicio) {
        const QString r = texto.mid(inicio).trimmed();
        if (!r.isEmpty())
            linha.argumentos.append(r);
    };

    if (texto.startsWith(QLatin1Char('"'))) {
        const qsizetype fecha = texto.indexOf(QLatin1Char('"'), 1);
        linha.programa = NativePath(texto.mid(1, fecha < 0 ? -1 : fecha - 1));
        if (fecha >= 0)
            resto(fecha + 1);
        return linha;
    }

    for (qsizetype branco = texto.indexOf(QLatin1Char(' ')); branco >= 0;
         branco = texto.indexOf(QLatin1Char(' '), branco + 1)) {
        const QString candidato = NativePath(texto.left(branco));
        if (existe(candidato)) {
            linha.programa = candidato;
            resto(branco + 1);
            return linha;
        }
    }
    // No shorter prefix names a file: the whole line is the program (starting it may fail).
    linha.programa = NativePath(texto);
    return linha;
}

CommandLine CommandLine::Dividir(const QString& comando)
{
    return Dividir(comando, [](const QString& caminho) { return QFileInfo(caminho).isFile(); });
}

bool CommandLine::ProgramaWindows(const QString& caminho)
{
    if (!caminho.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return false;
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) && f.read(2) == "MZ";
}

CommandLine CommandLine::ViaWine(const CommandLine& linha, const QString& wine, bool ehProgramaWindows)
{
    if (wine.isEmpty() || !ehProgramaWindows)
        return linha;
    CommandLine w;
    w.programa = wine;
    w.argumentos = QStringList{linha.programa};
    // A Windows program opens a Unix path only by luck (no drive, "/" as separator): hand it the
    // name it would get from its own file dialogs.
    for (const QString& a : linha.argumentos)
        w.argumentos.append(a.startsWith(QLatin1Char('/')) ? CaminhoWindows(a) : a);
    w.ambiente = linha.ambiente
                 + AmbienteWine(qgetenv("LC_ALL"), qgetenv("LC_CTYPE"), qgetenv("LANG"));
    return w;
}

QStringList CommandLine::AmbienteWine(const QByteArray& lcAll, const QByteArray& lcCtype, const QByteArray& lang)
{
    // The first one set decides the character set, as in setlocale.
    const QByteArray& vale = !lcAll.isEmpty() ? lcAll : !lcCtype.isEmpty() ? lcCtype : lang;
    const QByteArray conjunto = vale.mid(vale.indexOf('.') + 1).toLower();
    if (vale.contains('.') && (conjunto.startsWith("utf-8") || conjunto.startsWith("utf8")))
        return {};
    // Only the character set changes; LC_ALL would hide LC_CTYPE, so it is the one replaced when set.
    return {QString::fromLatin1(lcAll.isEmpty() ? "LC_CTYPE" : "LC_ALL") + QStringLiteral("=C.UTF-8")};
}

QString CommandLine::Wine()
{
    return QStandardPaths::findExecutable(QStringLiteral("wine"));
}

bool CommandLine::PorWine(const QString& programa)
{
    return ProgramaWindows(NativePath(programa)) && !Wine().isEmpty();
}

QString CommandLine::CaminhoWindows(const QString& caminho)
{
    QString c = caminho;
    c.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return caminho.startsWith(QLatin1Char('/')) ? QStringLiteral("Z:") + c : c;
}
