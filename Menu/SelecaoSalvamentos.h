#pragma once

#include <QString>

namespace menu {

/// The saves manager's selection: which side holds the picked save, and from that which delete icon
/// shows and where the copy button points.
class SelecaoSalvamentos final {
public:
    enum Lado : quint8 { Nenhum = 0, Disquete = 1, Computador = 2 };

    /// The user picked a save on side l.
    void Selecionar(Lado l) { m_lado = l; }
    /// A list was read again or a copy began: nothing is picked, nothing is offered.
    void Limpar() { m_lado = Nenhum; }

    Lado lado() const { return m_lado; }
    /// Image1 (floppy side) or Image2 (computer side) visible.
    bool ExcluirVisivel(Lado l) const { return m_lado != Nenhum && m_lado == l; }
    /// Command1 visible.
    bool CopiarVisivel() const { return m_lado != Nenhum; }
    /// The copy goes to the computer (arrow to the right, Image4) rather than to the floppy (Image3).
    bool ParaOComputador() const { return m_lado == Disquete; }
    /// The copy button's tooltip before translation; empty with nothing picked.
    QString DicaCopiar() const;
    /// The side a copy writes to.
    Lado Destino() const;

private:
    Lado m_lado = Nenhum;
};

} // namespace menu
