#pragma once

#include <QByteArray>
#include <QListWidgetItem>
#include <QString>

namespace fetch {

/// One game offered. Its line stays, as bytes, in the unpacked list it came from, which every game
/// of that list shares: a list of a million games is held once, not once more per game.
struct RegistroJogo {
    QByteArray Fonte;      ///< the unpacked list (or extra list) that holds the line
    qsizetype Inicio = 0;  ///< the line's first byte in Fonte
    qsizetype Tamanho = 0; ///< the line's length, CR LF not counted
    bool Extra = false;    ///< the game comes from the extra list

    /// The list line, or the whole extra-list line.
    QString Linha() const;
    /// The game's name: a main-list line's title; an extra-list game's file name without its
    /// extension.
    QString Nome() const;
    /// The name as the list shows it: "*" in front of untested (extra-list) games.
    QString Titulo() const;
    /// Keeps only its own line, so that the list it came from can go.
    void Desprender();
};

/// Calls f(start, length) for every CR LF-terminated line of an unpacked list, CR LF not counted (text
/// after the last CR LF is no line). f returns false to stop.
template <typename F>
void CadaLinha(const QByteArray& Lista, F&& f)
{
    for (qsizetype p = 0, fim; (fim = Lista.indexOf("\r\n", p)) >= 0; p = fim + 2)
        if (!f(p, fim - p))
            return;
}

/// A List1 row that shows its record's title, read from the list's bytes when it is painted or asked
/// for: the row holds no text of its own.
class ItemJogo final : public QListWidgetItem {
public:
    explicit ItemJogo(RegistroJogo registro) : m_registro(std::move(registro)) {}
    QVariant data(int role) const override;
    const RegistroJogo& Registro() const { return m_registro; }

private:
    RegistroJogo m_registro;
};

} // namespace fetch
