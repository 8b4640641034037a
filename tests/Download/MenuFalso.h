#pragma once

// The menu's side of the link, in a thread of its own: the downloader under test asks it and waits
// for the answer, so it cannot share the test's thread.
//   MenuFalso menu({"Super Teste"});
//   P.Argumentos = menu.Argumento();

#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

class MenuLink;

class MenuFalso final {
public:
    /// A menu whose list holds these names.
    explicit MenuFalso(const QStringList& nomes);
    ~MenuFalso();

    /// "pid@token" for the downloader's command line.
    QString Argumento() const { return m_argumento; }
    int Ocultado() const { return m_ocultado; }
    int Mostrado() const { return m_mostrado; }
    /// Names asked about so far.
    int Perguntados() const { return m_perguntados; }

private:
    QSet<QString> m_nomes; ///< case-folded, as the menu compares
    QThread m_thread;
    MenuLink* m_link = nullptr;
    QString m_argumento;
    std::atomic<int> m_ocultado{0};
    std::atomic<int> m_mostrado{0};
    std::atomic<int> m_perguntados{0};
};
