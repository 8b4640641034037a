/*
 * Shows pages in a text browser. Local paths go through the base class, while http(s) pages and
 * their pictures are fetched with a network manager owned by the panel. Navegar resets all state
 * and starts the page reply, kept in m_resposta. When it ends, MostrarPagina calls setHtml, and
 * the base class then asks loadResource for each picture. Each picture it lacks is fetched into
 * m_pedidos, finished ones go into m_recursos, and the page is drawn again once m_pedidos empties.
 */
#include "VisorPagina.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScrollBar>
#include <QStringDecoder>

#include "NativePath.h"

namespace fetch {

namespace {

// Caps the pictures fetched plus those on their way for one page, so many images start at most 64
// requests until Navegar or Recarregar clears both sets.
constexpr int kRecursosMaximos = 64;

bool Http(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace

VisorPagina::VisorPagina(QWidget* parent) : QTextBrowser(parent), m_rede(new QNetworkAccessManager(this))
{
    setOpenLinks(true);
    setOpenExternalLinks(false);
    // Redirects are followed, except from https to http.
    m_rede->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void VisorPagina::Navegar(const QString& Endereco)
{
    m_endereco = Endereco;
    CancelarPagina();
    m_pagina.clear();
    m_html.clear();
    m_recursos.clear();
    m_pedidos.clear();
    const QUrl url(Endereco);
    // An empty address or about:blank clears the panel at once and still emits Carregada.
    if (Endereco.isEmpty() || Endereco == QLatin1String("about:blank")) {
        QTextBrowser::clear();
        emit Carregada();
    } else if (Http(url)) {
        Baixar(url, true);
    } else {
        setSource(QUrl::fromLocalFile(NativePath(Endereco)));
        emit Carregada();
    }
}

void VisorPagina::Recarregar()
{
    if (!m_pagina.isEmpty()) {
        m_recursos.clear();
        m_pedidos.clear();
        // Both sets are cleared so the reloaded page fetches its pictures again.
        Baixar(m_pagina, true);
    } else if (!source().isEmpty()) {
        reload();
        emit Carregada();
    }
}

void VisorPagina::doSetSource(const QUrl& name, QTextDocument::ResourceType type)
{
    // Links of an http page are relative to it; the base class knows only local files.
    const QUrl alvo = name.isRelative() && !m_pagina.isEmpty() ? m_pagina.resolved(name) : name;
    if (Http(alvo)) {
        Navegar(alvo.toString());
        return;
    }
    QTextBrowser::doSetSource(alvo, type);
}

QVariant VisorPagina::loadResource(int type, const QUrl& name)
{
    // Relative picture names resolve against the http page; for local pages the name is used as
    // given.
    const QUrl url = m_pagina.isEmpty() ? name : m_pagina.resolved(name);
    if (!Http(url))
        return QTextBrowser::loadResource(type, name);
    if (const auto it = m_recursos.constFind(url); it != m_recursos.constEnd())
        return it->isEmpty() ? QVariant() : QVariant(*it);
    if (!m_pedidos.contains(url) && m_recursos.size() + m_pedidos.size() < kRecursosMaximos)
        Baixar(url, false);
    return QVariant();
}

void VisorPagina::Baixar(const QUrl& url, bool pagina)
{
    QNetworkReply* r = m_rede->get(QNetworkRequest(url));
    if (pagina) {
        // Only one page reply is kept: the earlier one loses its finished handler and is aborted
        // first.
        CancelarPagina();
        m_resposta = r;
    } else {
        m_pedidos.insert(url);
    }
    connect(r, &QNetworkReply::downloadProgress, r, [r](qint64 recebidos, qint64) {
        // The abort ends the reply with an error, so Recebido keeps no data from it.
        if (recebidos > kTamanhoMaximo)
            r->abort();
    });
    connect(r, &QNetworkReply::finished, this, [this, r, pagina] { Recebido(r, pagina); });
}

void VisorPagina::CancelarPagina()
{
    if (!m_resposta)
        return;
    m_resposta->disconnect(this);
    m_resposta->abort();
    m_resposta->deleteLater();
    m_resposta = nullptr;
}

void VisorPagina::Recebido(QNetworkReply* reply, bool pagina)
{
    reply->deleteLater();
    const bool ok = reply->error() == QNetworkReply::NoError;
    const QByteArray dados = ok ? reply->readAll() : QByteArray();
    if (pagina) {
        // A page reply that is no longer m_resposta was replaced by a later one, and its data is
        // dropped.
        if (reply != m_resposta)
            return;
        m_resposta = nullptr;
        m_pagina = ok ? reply->url() : QUrl();
        m_html = dados;
        MostrarPagina();
        return;
    }
    const QUrl url = reply->request().url();
    // Replies for pictures of an earlier page, whose entries were cleared, are ignored here.
    if (!m_pedidos.remove(url))
        return;
    // A failed picture is remembered as empty, so the page does not ask for it again.
    m_recursos.insert(url, dados);
    if (m_pedidos.isEmpty())
        MostrarPagina();
}

void VisorPagina::MostrarPagina()
{
    // The scroll position is kept, because the page is drawn again each time its pictures have all
    // arrived.
    const int rolagem = verticalScrollBar()->value();
    if (m_html.isEmpty()) {
        QTextBrowser::clear();
    } else {
        // The encoding comes from a byte order mark or the meta charset; Latin-1 is used when the
        // named encoding is not supported.
        QStringDecoder decodificador = QStringDecoder::decoderForHtml(m_html);
        setHtml(decodificador.isValid() ? decodificador.decode(m_html) : QString::fromLatin1(m_html));
    }
    verticalScrollBar()->setValue(rolagem);
    emit Carregada();
}

} // namespace fetch
