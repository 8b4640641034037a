#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

class MenuLink;

namespace menu {

class CaixaArquivos;
class Form3;
class Programa;

/// One game file of the ROM folder.
struct ItemJogo {
    QString Nome;         ///< title from the database, or the file's base name
    QString NomeDOS;      ///< the database's short name for Nome; empty when not registered
    QString CaminhoCurto; ///< short form of Caminho
    QString Caminho;      ///< RomDir + file name
    bool Registrado = false;
};

/// The menu's main window. Handlers live in files by feature: start-up and layout (Form1.cpp), the
/// library list (Form1_Lista.cpp), floppy, downloader and window events (Form1_Comandos.cpp),
/// playing (Form1_Jogar.cpp), packages, import and deletion (Form1_Pacotes.cpp).
class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Programa& programa, QWidget* parent = nullptr);
    ~Form1() override;

    /// Runs the start-up; false when the menu must end without showing its window.
    bool Form_Load();

    // Controls, named as their designer names (objectName too).
    QFrame* Frame1;
    QListWidget* List1;
    QLabel* Image1;
    QPushButton* Command1;
    QPushButton* Check1; ///< the floppy option, a check box drawn as a toggle button
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    CaixaArquivos* File1; ///< hidden; enumerates the ROM folder
    QLabel* Picture1;     ///< hidden; holds the default game picture
    QTimer* Timer1;

    QVector<ItemJogo> Jogos;
    int UltimoJogo = -1;

    void Desativar(bool Total = false);
    /// NemTudo is by reference: it becomes true when nothing is selected.
    void Ativar(bool& NemTudo);
    void Ativar(bool&& NemTudo = false)
    {
        bool v = NemTudo;
        Ativar(v);
    }
    /// True when List1 holds Entrada (exact text, letter case ignored, accented letters included).
    bool InList1(const QString& Entrada) const;
    void CarregarLista(bool NaoSelecionar = false);
    void MostrarFigura();
    QString ArquivoFigura(int Indice) const;
    int ProcurarJogo(const QString& Nome) const;
    bool TemDisquete() const;

    /// The selected row of List1, -1 when none (the list box's ListIndex).
    int ListIndex() const;
    /// Selects row i of List1 (-1: none), as setting ListIndex does; List1_Click follows.
    void SelecionarLinha(int i);
    /// The first row of List1 equal to texto, letter case ignored; -1 when none.
    int ProcurarLinha(const QString& texto) const;

    /// The controller keys window, once it was opened.
    Form3* JanelaControle() const { return m_form3; }
    /// The running downloader's process id, -1 when none was started.
    qint64 Downloader() const { return m_downloader; }

    // Commands.
    void Command1_Click(); ///< play
    void Command2_Click(); ///< saves on the floppy
    void Command3_Click(); ///< downloader
    void Command4_Click(); ///< import
    void Command5_Click(); ///< export
    void Command6_Click(); ///< delete
    void List1_Click();
    void List1_DblClick();
    void List1_KeyDown(int KeyCode);
    void Timer1_Timer();
    void Colher();
    void Form_Unload();

signals:
    /// The window was closed: the menu ends.
    void Descarregado();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CriarControles();
    void PosicionarJanela();
    void LerPastas();
    /// The saves manager on a present floppy.
    void AbrirSalvamentos();
    /// Asks for a floppy until one is there (true) or the user cancels (false).
    bool EsperarDisquete();
    void Traduzir();
    void MostrarPadrao();
    /// Rebuilds the case-folded index of List1 when the list changed.
    void IndexarList1() const;

    Programa& P;
    Form3* m_form3 = nullptr;
    MenuLink* m_link = nullptr;
    qint64 m_downloader = -1;
    /// Downloaders that handed the menu back and still run: reaped by m_colheita when they end.
    QList<qint64> m_aColher;
    QTimer* m_colheita = nullptr;
    mutable QSet<QString> m_indice;
    mutable bool m_indiceValido = false;
};

} // namespace menu
