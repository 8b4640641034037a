#pragma once

#include <QCollator>
#include <QListWidgetItem>
#include <QString>

namespace menu {

/// The order of sorted lists: Portuguese, letter case ignored, accented letters beside their base
/// letter, numbers in numeric order ("Jogo 2" before "Jogo 10").
class OrdemPortuguesa final {
public:
    /// The one collator of the program (building one is costly).
    static const QCollator& Colador();
    /// True when a sorts before b.
    static bool Antes(const QString& a, const QString& b);
};

/// A list entry that sorts by a key computed once, so sorted lists of thousands stay cheap.
class ItemOrdenado final : public QListWidgetItem {
public:
    explicit ItemOrdenado(const QString& texto);
    bool operator<(const QListWidgetItem& outro) const override;

private:
    QCollatorSortKey m_chave;
};

} // namespace menu
