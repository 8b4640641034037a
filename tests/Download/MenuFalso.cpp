/*
 * Runs a MenuLink on its own thread, counting hides, shows and name questions and answering by
 * case-folded lookup; the link listens and is deleted on that thread.
 */
#include "MenuFalso.h"

#include "MenuLink.h"

MenuFalso::MenuFalso(const QStringList& nomes)
{
    for (const QString& n : nomes)
        m_nomes.insert(n.toCaseFolded());
    m_link = new MenuLink({[this] { ++m_ocultado; }, [this] { ++m_mostrado; },
                           [this](const QString& nome) {
                               ++m_perguntados;
                               return m_nomes.contains(nome.toCaseFolded());
                           }});
    m_link->moveToThread(&m_thread);
    m_thread.start();
    // Blocks until listening has started there, so Argumento below is ready.
    QMetaObject::invokeMethod(m_link, [this] { m_link->Escutar(); }, Qt::BlockingQueuedConnection);
    m_argumento = m_link->Argumento();
}

MenuFalso::~MenuFalso()
{
    QMetaObject::invokeMethod(m_link, [this] { delete m_link; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}
