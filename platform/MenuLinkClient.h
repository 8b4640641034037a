#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QLocalSocket;

/// The downloader's side of the link with the menu (see MenuLink). Calls wait for the menu's answer
/// up to a time limit; without a menu (no or a malformed argument, the menu gone) they do nothing
/// and answer false.
class MenuLinkClient final {
public:
    /// argumento is the downloader's command-line argument "pid@token".
    explicit MenuLinkClient(const QString& argumento, int esperaMs = 5000);
    ~MenuLinkClient();
    MenuLinkClient(const MenuLinkClient&) = delete;
    MenuLinkClient& operator=(const MenuLinkClient&) = delete;

    /// True when the argument named a menu.
    bool Ativo() const { return !m_nome.isEmpty(); }
    /// Hides the menu; true once the menu has done it.
    bool Ocultar();
    /// Shows the menu again; true once the menu has done it.
    bool Mostrar();
    /// Whether the menu's list holds this name (exact, letter case ignored).
    bool Contem(const QString& nome);
    /// The same for many names in one exchange; all false when the menu does not answer.
    QList<bool> Contem(const QStringList& nomes);

private:
    std::optional<QList<bool>> Pedir(quint8 pedido, const QStringList& nomes);
    std::optional<QList<bool>> Trocar(quint8 pedido, const QStringList& nomes);

    QString m_nome;
    int m_espera;
    std::unique_ptr<QLocalSocket> m_socket;
};
