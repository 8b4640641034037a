/*
 * Reads a game's text on demand from list bytes shared by all its games, and ItemJogo asks for
 * that text only when the widget needs it.
 */
#include "Download/RegistroJogo.h"

#include "Ansi.h"
#include "ListaJogos.h"

namespace fetch {

QString RegistroJogo::Linha() const
{
    // The slice of the view copies nothing; only this line's bytes are decoded.
    return Ansi::Decodificar(QByteArrayView(Fonte).sliced(Inicio, Tamanho));
}

QString RegistroJogo::Nome() const
{
    const QString linha = Linha();
    if (!Extra)
        return ListaJogos::PegaCampo(linha, ListaJogos::Nome);
    // The address before "@", without its extension.
    QString endereco = linha.left(linha.indexOf(QLatin1Char('@')));
    // With no "@", left(-1) kept the whole line; here the text from the last "." on is cut.
    if (const qsizetype ponto = endereco.lastIndexOf(QLatin1Char('.')); ponto >= 0)
        endereco.truncate(ponto);
    return ListaJogos::NomeDoArquivo(endereco);
}

QString RegistroJogo::Titulo() const
{
    return Extra ? QLatin1Char('*') + Nome() : Nome();
}

void RegistroJogo::Desprender()
{
    // mid copies only the line, so this record stops sharing the large list; Tamanho stays valid.
    Fonte = Fonte.mid(Inicio, Tamanho);
    Inicio = 0;
}

QVariant ItemJogo::data(int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_registro.Titulo();
    return QListWidgetItem::data(role);
}

} // namespace fetch
