#include "MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <utility>
#include <vector>

ScreenMessageBoxes::ScreenMessageBoxes(std::function<QString(const QString&)> traduz) : m_traduz(std::move(traduz)) {}

MessageBoxes::Resposta ScreenMessageBoxes::Mostrar(QWidget* dono, const QString& texto, Botoes botoes, Icone icone,
                                                   const QString& titulo)
{
    // Qt centres a box over its parent's window as it stands, and a window not on the screen (still
    // loading, before its first show, or hidden) stands in the screen's corner: such an owner is no
    // owner, and the box is centred on the screen instead.
    QWidget* janela = dono ? dono->window() : nullptr;
    if (janela && (!janela->isVisible() || janela->isMinimized()))
        janela = nullptr;
    QMessageBox box(janela);
    box.setWindowTitle(titulo);
    box.setText(QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    switch (icone) {
    case Icone::Nenhum: box.setIcon(QMessageBox::NoIcon); break;
    case Icone::Critico: box.setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
    case Icone::Exclamacao: box.setIcon(QMessageBox::Warning); break;
    case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
    }

    struct Botao {
        const char* texto;
        QMessageBox::ButtonRole papel;
        Resposta resposta;
    };
    std::vector<Botao> lista;
    switch (botoes) {
    case Botoes::OK: lista = {{"OK", QMessageBox::AcceptRole, Resposta::OK}}; break;
    case Botoes::OKCancelar:
        lista = {{"OK", QMessageBox::AcceptRole, Resposta::OK}, {"Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
        break;
    case Botoes::SimNao:
        lista = {{"Sim", QMessageBox::YesRole, Resposta::Sim}, {"Não", QMessageBox::NoRole, Resposta::Nao}};
        break;
    case Botoes::SimNaoCancelar:
        lista = {{"Sim", QMessageBox::YesRole, Resposta::Sim},
                 {"Não", QMessageBox::NoRole, Resposta::Nao},
                 {"Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
        break;
    case Botoes::RepetirCancelar:
        lista = {{"Repetir", QMessageBox::AcceptRole, Resposta::Repetir},
                 {"Cancelar", QMessageBox::RejectRole, Resposta::Cancelar}};
        break;
    }
    std::vector<std::pair<QAbstractButton*, Resposta>> criados;
    for (const auto& b : lista) {
        QPushButton* p = box.addButton(m_traduz(QString::fromUtf8(b.texto)), b.papel);
        criados.emplace_back(p, b.resposta);
    }
    box.setDefaultButton(static_cast<QPushButton*>(criados.front().first));
    // The close box answers as the last button (OK alone, otherwise Cancelar or Não).
    box.setEscapeButton(criados.back().first);
    m_abertas.append({dono, QPointer<QMessageBox>(&box)});
    box.exec();
    m_abertas.removeIf([&box](const auto& aberta) { return aberta.second == &box || !aberta.second; });
    for (const auto& [botao, resposta] : criados)
        if (box.clickedButton() == botao)
            return resposta;
    return criados.back().second;
}

void ScreenMessageBoxes::Dispensar(QWidget* dono)
{
    for (const auto& [quem, box] : std::as_const(m_abertas))
        if (quem == dono && box)
            box->done(-1); // no button clicked: the answer of the close box
}
