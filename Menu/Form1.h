#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace menu {

class Programa;

/// One game file of the ROM folder.
struct ItemJogo {
    QString Nome;         ///< title from the database, or the file's base name
    QString NomeDOS;      ///< the database's short name for Nome; empty when not registered
    QString CaminhoCurto; ///< short form of Caminho
    QString Caminho;      ///< RomDir + file name
    bool Registrado = false;
};

/// The menu's main window. Handlers live in files by feature: start-up and library (Form1.cpp),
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
    bool InList1(const QString& Entrada) const;
    void CarregarLista(bool NaoSelecionar = false);
    void MostrarFigura();
    QString ArquivoFigura(int Indice) const;
    int ProcurarJogo(const QString& Nome) const;
    bool TemDisquete() const;

    // Commands.
    void Command1_Click(); ///< play
    void Command2_Click(); ///< saves on the floppy
    void Command3_Click(); ///< downloader
    void Command4_Click(); ///< import
    void Command5_Click(); ///< export
    void Command6_Click(); ///< delete
    void List1_Click();
    void List1_DblClick();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Programa& P;
};

} // namespace menu
