/*
 * Wraps the program's file dialogs. A NUL-separated filter text becomes description and pattern
 * pairs, and the returned name loses its blanks and NULs. An open answer counts only when it is an
 * existing file, and a save answer gets the default extension when it was typed without one.
 */
#include "mod_CommonDialog.h"

#include <QFileInfo>

#include "NativePath.h"
#include "Programa.h"

namespace menu {

QList<FileDialogs::Filtro> LerFiltro(const QString& Filtro)
{
    QList<FileDialogs::Filtro> filtros;
    const QStringList partes = Filtro.split(QChar(0));
    // Reads the parts two at a time: "A" NUL "*.a" NUL splits into "A", "*.a" and an empty part,
    // so there is one pair and the lone trailing part is dropped.
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        if (partes.at(i).isEmpty() && partes.at(i + 1).isEmpty())
            break; // the double NUL that ends the list
        filtros.append({partes.at(i), partes.at(i + 1)});
    }
    if (filtros.isEmpty())
        filtros.append({QStringLiteral("Todos os arquivos (*.*)"), QStringLiteral("*.*")});
    return filtros;
}

QString LimparNome(const QString& nome)
{
    QString f = nome.trimmed();
    // Trims both before and after the NULs go, since blanks may sit on either side of them.
    f.remove(QChar(0));
    return f.trimmed();
}

QString ComExtensaoPadrao(const QString& nome, const QString& extensao)
{
    // Only three characters count, so "jpeg" appends ".jpe".
    const QString ext = extensao.left(3);
    if (nome.isEmpty() || ext.isEmpty())
        return nome;
    const QString ultimo = NativePath(nome).section(QLatin1Char('/'), -1);
    // A name ending in a separator has an empty last part and stays as it is, and a dot in a
    // folder name does not count.
    if (ultimo.isEmpty() || ultimo.contains(QLatin1Char('.')))
        return nome;
    return nome + QLatin1Char('.') + ext;
}

QString AbrirArquivo(Programa& programa, QWidget* Dono, const QString& PastaInicial, const QString& Legenda,
                     const QString& NomeInicial, const QString& Filtro, quint8)
{
    const QString f = LimparNome(programa.Dialogos.Abrir(Dono, PastaInicial, Legenda, NomeInicial, LerFiltro(Filtro)));
    // A name typed by hand need not exist: only an existing file is an answer.
    if (f.isEmpty() || !QFileInfo(NativePath(f)).isFile())
        return {};
    return f;
}

QString SalvarArquivo(Programa& programa, QWidget* Dono, const QString& PastaInicial, const QString& Legenda,
                      const QString& ExtensaoPadrao, const QString& NomeInicial, const QString& Filtro, quint8)
{
    const QString f = LimparNome(
        programa.Dialogos.Salvar(Dono, PastaInicial, Legenda, ExtensaoPadrao, NomeInicial, LerFiltro(Filtro)));
    return ComExtensaoPadrao(f, ExtensaoPadrao);
}

} // namespace menu
