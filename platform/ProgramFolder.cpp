#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProgramFolder {

namespace {
QString ComBarra(QString pasta)
{
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}
} // namespace

QStringList Programas()
{
    return {QStringLiteral("vartonex"), QStringLiteral("vartofetch"), QStringLiteral("vartosetup")};
}

QString Escolher(const QString& pastaExecutavel, bool gravavel, const QString& pastaDados)
{
    if (gravavel)
        return ComBarra(pastaExecutavel);
    return ComBarra(pastaDados) + QStringLiteral("vartonex/");
}

void Preparar(const QString& pastaExecutavel, const QString& pastaUsuario)
{
    QDir().mkpath(pastaUsuario);
    const QDir origem(pastaExecutavel);
    const QStringList programas = Programas();
    for (const QFileInfo& info : origem.entryInfoList(QDir::Files)) {
        const QString destino = ComBarra(pastaUsuario) + info.fileName();
        const QFileInfo atual(destino);
        const bool programa = programas.contains(info.fileName());
        // A link that no longer points at a program (a moved installation) is made again; so is a
        // program's link into another installation, so the menu always starts its own companions.
        if (atual.isSymLink() && (!atual.exists() || (programa && atual.symLinkTarget() != info.absoluteFilePath())))
            QFile::remove(destino);
        if (QFileInfo::exists(destino) || QFileInfo(destino).isSymLink())
            continue;
        if (programa)
            QFile::link(info.absoluteFilePath(), destino);
        else if (QFile::copy(info.absoluteFilePath(), destino))
            QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner);
    }
}

QString Resolver(const QString& pastaExecutavel)
{
    const bool gravavel = QFileInfo(pastaExecutavel).isWritable();
    QString dados = qEnvironmentVariable("XDG_DATA_HOME");
    if (dados.isEmpty() || !QDir::isAbsolutePath(dados))
        dados = QDir::homePath() + QStringLiteral("/.local/share");
    const QString pasta = Escolher(pastaExecutavel, gravavel, dados);
    if (!gravavel)
        Preparar(pastaExecutavel, pasta);
    return pasta;
}

} // namespace ProgramFolder
