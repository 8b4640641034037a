#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QLocalServer;
class QLocalSocket;

/// The menu's side of the link with the downloader, standing in for window handles: the menu
/// listens on a local socket named after its process id and a token of its own, both handed to the
/// downloader on its command line as "pid@token". The downloader hides and shows the menu and asks
/// whether names are in its game list.
class MenuLink final : public QObject {
    Q_OBJECT
public:
    /// What the menu does for each request.
    struct Acoes {
        std::function<void()> ocultar;
        std::function<void()> mostrar;
        std::function<bool(const QString&)> contem;
    };
    /// Request codes on the wire: a quint8 code and a QStringList; the answer is a QList<bool>.
    enum Pedido : quint8 { Ocultar = 1, Mostrar = 2, Procurar = 3 };

    explicit MenuLink(Acoes acoes, QObject* parent = nullptr);
    ~MenuLink() override;

    /// Starts listening, once; false when the socket cannot be made.
    bool Escutar();
    /// "pid@token", the downloader's command-line argument.
    QString Argumento() const;

    /// The socket name for a process id and a token.
    static QString NomeServidor(qint64 pid, quint32 token);
    /// The process id and token of "pid@token"; nothing for any other text.
    static std::optional<std::pair<qint64, quint32>> LerArgumento(const QString& argumento);

private:
    void NovaConexao();
    void Ler(QLocalSocket* socket);

    Acoes m_acoes;
    QLocalServer* m_servidor = nullptr;
    quint32 m_token;
};
