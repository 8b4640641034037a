/*
 * Builds and runs Qt's own open and save dialogs for one file. Abrir and Salvar each set up a
 * dialog on the stack for their mode. Preparar adds the settings both share, and Escolhido runs
 * the dialog modally and returns the chosen path or an empty string. FiltrosQt turns the caller's
 * description and pattern pairs into Qt filter strings, with Padroes tidying each pattern list.
 */
#include "ScreenFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

#include "NativePath.h"
#include "PortugueseFileModel.h"

namespace {

// Patterns are split on ";" and trimmed, "*.*" becomes "*", and empties and exact duplicates are
// dropped, so "*.zip; *.ZIP;*.zip;*.*" gives "*.zip *.ZIP *". When nothing is left the result is
// "*".
QString Padroes(const QString& padroes)
{
    QStringList lista;
    for (QString p : padroes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
        if (!p.isEmpty() && !lista.contains(p))
            lista.append(p);
    }
    return lista.isEmpty() ? QStringLiteral("*") : lista.join(QLatin1Char(' '));
}

void Preparar(QFileDialog& d, const QString& pastaInicial, const QString& nomeInicial, const QList<FileDialogs::Filtro>& filtros)
{
    // Qt's own dialog, Portuguese throughout; the desktop's would speak the desktop's language.
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setProxyModel(new PortugueseFileModel(&d));
    if (!pastaInicial.isEmpty())
        d.setDirectory(NativePath(pastaInicial));
    d.setNameFilters(ScreenFileDialogs::FiltrosQt(filtros));
    if (!nomeInicial.trimmed().isEmpty())
        d.selectFile(NativePath(nomeInicial.trimmed()));
}

QString Escolhido(QFileDialog& d)
{
    // Cancelling, or accepting with nothing selected, gives an empty string, which the callers
    // return as no choice.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}

} // namespace

QStringList ScreenFileDialogs::FiltrosQt(const QList<Filtro>& filtros)
{
    // Strips a trailing parenthesized group and the blanks around it, so "Jogos (*.zip)" becomes
    // "Jogos"; the patterns are then added once, from padroes.
    static const QRegularExpression parenteses(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList lista;
    for (const Filtro& f : filtros) {
        QString descricao = f.descricao.trimmed();
        descricao.remove(parenteses);
        // An empty description shows the raw pattern text instead, as in "*.gif (*.gif)".
        if (descricao.isEmpty())
            descricao = f.padroes.trimmed();
        lista.append(QStringLiteral("%1 (%2)").arg(descricao, Padroes(f.padroes)));
    }
    if (lista.isEmpty())
        lista.append(QStringLiteral("Todos os arquivos (*)"));
    return lista;
}

QString ScreenFileDialogs::Abrir(QWidget* dono, const QString& pastaInicial, const QString& titulo,
                                 const QString& nomeInicial, const QList<Filtro>& filtros)
{
    QFileDialog d(dono, titulo);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    Preparar(d, pastaInicial, nomeInicial, filtros);
    return Escolhido(d);
}

QString ScreenFileDialogs::Salvar(QWidget* dono, const QString& pastaInicial, const QString& titulo,
                                  const QString& extensaoPadrao, const QString& nomeInicial, const QList<Filtro>& filtros)
{
    QFileDialog d(dono, titulo);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // The caller asks before replacing a file.
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!extensaoPadrao.isEmpty())
        d.setDefaultSuffix(extensaoPadrao.left(3));
    Preparar(d, pastaInicial, nomeInicial, filtros);
    return Escolhido(d);
}
