#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <memory>

#include "clsArquivos.h"

namespace setup {

class FormMhz;
class Programa;

/// The auto-configuration's only window: one line of text while the procedure runs from its load.
class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(Programa& programa, QWidget* parent = nullptr);
    ~Form1() override;

    /// Sets the program-wide values, shows the window and runs Configurar.
    void Form_Load();
    /// The whole procedure: clock, emulator build, settings, folders and configuration files.
    void Configurar();
    /// True when the emulator file Nome lies in the program folder; otherwise tells the user and unloads.
    bool ExisteEmulador(const QString& Nome);

    /// True once the window has been unloaded; the program then ends.
    bool Descarregado() const { return m_descarregado; }

    QFrame* Frame1;
    QLabel* Label1;

private:
    void Descarregar();
    /// Writes a setting; a refusal tells the user it is fatal and unloads.
    bool GravarConfiguracao(const QString& nome, const QString& valor);
    /// Writes one configuration piece; any failure unloads without a word.
    bool GravarPeca(const QString& arquivo, const QString& intervalo);
    FormMhz& Mhz();
    clsArquivos& Arquivos();

    Programa& P;
    std::unique_ptr<FormMhz> m_formMhz;
    std::unique_ptr<clsArquivos> m_arquivos;
    bool m_descarregado = false;
};

} // namespace setup
