/*
 * Builds one shared Portuguese collator (case ignored, numbers by value, punctuation counted) and
 * uses it for direct comparisons and for list items that keep a sort key computed once.
 */
#include "OrdemPortuguesa.h"

#include <QLocale>

namespace menu {

const QCollator& OrdemPortuguesa::Colador()
{
    // A function-local static is built on the first call and reused by every later one.
    static const QCollator colador = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return colador;
}

bool OrdemPortuguesa::Antes(const QString& a, const QString& b)
{
    return Colador().compare(a, b) < 0;
}

ItemOrdenado::ItemOrdenado(const QString& texto) : QListWidgetItem(texto), m_chave(OrdemPortuguesa::Colador().sortKey(texto)) {}

bool ItemOrdenado::operator<(const QListWidgetItem& outro) const
{
    // Two ItemOrdenado items compare only their stored keys; any other item falls back to
    // comparing both texts with the collator.
    if (const auto* o = dynamic_cast<const ItemOrdenado*>(&outro))
        return m_chave.compare(o->m_chave) < 0;
    return OrdemPortuguesa::Antes(text(), outro.text());
}

} // namespace menu
