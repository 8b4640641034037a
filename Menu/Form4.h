#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include "DiskSpace.h"
#include "SelecaoSalvamentos.h"

namespace menu {

class CaixaArquivos;
class Programa;

/// The saves manager: the emulator's saves on the floppy (left) and on the computer (right), copied
/// either way and deleted on either side. Shown modally by the main window.
class Form4 final : public QDialog {
    Q_OBJECT
public:
    /// espaco answers the free-space check; null means the running system.
    explicit Form4(Programa& programa, QWidget* parent = nullptr, const DiskSpace* espaco = nullptr);
    ~Form4() override;

    // Controls, left to right, named as their designer names (objectName too).
    QGroupBox* Frame1;
    QListWidget* List1;
    QLabel* Image1; ///< delete a floppy save
    CaixaArquivos* File1; ///< hidden; the floppy's save files
    QPushButton* Command1; ///< copy
    QLabel* Image3;        ///< arrow towards the floppy
    QLabel* Image4;        ///< arrow towards the computer
    QGroupBox* Frame2;
    QListWidget* List2;
    QLabel* Image2; ///< delete a computer save
    CaixaArquivos* File2; ///< hidden; the saves folder's save files
    QPushButton* Command2; ///< close

    /// Side of the picked save (SelecaoSalvamentos::Lado) and its file name, for the tests and the copy.
    SelecaoSalvamentos::Lado LadoSelecionado() const { return m_selecao.lado(); }
    QString ArquivoSelecionado() const { return m_arquivo; }
    /// Folder 0 is the floppy, folder 1 the saves folder.
    QString Pasta(int i) const { return m_pastas[i]; }

    void Form_Load();
    void AtualizaComputador();
    void AtualizaDisquete();
    void List1_Click();
    void List2_Click();
    void Command1_Click();
    void Image1_Click();
    void Image2_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Atualiza(CaixaArquivos* arquivos, QListWidget* lista);
    void Selecionar(SelecaoSalvamentos::Lado lado);
    void Excluir(SelecaoSalvamentos::Lado lado);
    void MostrarSelecao();

    Programa& P;
    SystemDiskSpace m_sistema;
    const DiskSpace& m_espaco;
    QString m_pastas[2];
    SelecaoSalvamentos m_selecao;
    QString m_arquivo;
    bool m_ocupado = false;
};

} // namespace menu
