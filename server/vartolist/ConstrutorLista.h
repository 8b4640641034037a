#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "Opcoes.h"
#include "Titulos.h"

namespace servidor {

/// Builds the compressed game list of a folder of games, and its extra list, as a search server
/// publishes them for the downloader.
class ConstrutorLista final {
public:
    explicit ConstrutorLista(Opcoes opcoes);

    /// Checks every option and entry, then writes the lists. False, with the reasons in Erros(), when
    /// anything is refused or cannot be written; nothing is written then.
    bool Executar();
    /// Why Executar refused, one reason an entry.
    const QStringList& Erros() const { return m_erros; }
    /// What does not stop the build but may surprise (a game without a title or a picture, ...).
    const QStringList& Avisos() const { return m_avisos; }
    /// What was written, for the operator.
    QString Resumo() const { return m_resumo; }

private:
    void ConferirOpcoes();
    QString NormalizarEndereco(const QString& Texto, const QString& Opcao, bool PermiteRelativo);
    bool Pasta(const QString& Caminho, const QString& Opcao);
    void LerImagens();
    void LerJogos();
    void LerExtras();
    bool Repetido(QHash<QString, QString>& Vistos, const QString& Chave, const QString& Arquivo, const QString& Oque);
    bool Gravar();

    const Opcoes m_dadas;
    Opcoes m_op; // as given, addresses normalized and defaults filled in
    Titulos m_titulos;
    QHash<QString, QString> m_imagens;        // picture file by the title it is named after
    QHash<QString, QString> m_imagensSemCaixa; // the same, letter case folded
    QStringList m_linhasJogos;
    QStringList m_linhasExtra;
    QHash<QString, QString> m_arquivosSalvos; // the file a download would write, folded -> the entry's file
    QStringList m_erros;
    QStringList m_avisos;
    QString m_resumo;
};

} // namespace servidor
