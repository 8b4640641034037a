#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace fetch {

/// The page panel: local files, and http pages with their pictures fetched through Qt's network
/// access for this panel only. "about:blank" is an empty page.
class VisorPagina final : public QTextBrowser {
    Q_OBJECT
public:
    /// Pages and pictures larger than this are not shown.
    static constexpr qint64 kTamanhoMaximo = 4 * 1024 * 1024;

    explicit VisorPagina(QWidget* parent = nullptr);

    /// Opens an address: "about:blank", a local file path, or an http(s) address.
    void Navegar(const QString& Endereco);
    /// Loads the current page again.
    void Recarregar();
    /// The address last opened.
    QString Endereco() const { return m_endereco; }

signals:
    /// A page (or the empty page) has been put on the panel.
    void Carregada();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void Baixar(const QUrl& url, bool pagina);
    /// Drops the page on its way, if any.
    void CancelarPagina();
    void Recebido(QNetworkReply* reply, bool pagina);
    void MostrarPagina();

    QNetworkAccessManager* m_rede = nullptr;
    QString m_endereco;
    QUrl m_pagina;          ///< the http page on show, empty for local files
    QByteArray m_html;
    QHash<QUrl, QByteArray> m_recursos; ///< the http page's pictures fetched so far
    QSet<QUrl> m_pedidos;               ///< pictures on their way
    QPointer<QNetworkReply> m_resposta; ///< the page on its way
};

} // namespace fetch
