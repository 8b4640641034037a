#pragma once

// Waiting in window tests: events run while a condition is awaited.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QStringList>
#include <QThread>

#include <functional>

/// Lets events run until pronto() holds or the time is up; the result of pronto().
inline bool EsperarAte(const std::function<bool()>& pronto, int ms = 15000)
{
    const QDeadlineTimer prazo(ms);
    while (!pronto() && !prazo.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return pronto();
}

/// The texts of a list's rows, in order.
inline QStringList Linhas(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t.append(l->item(i)->text());
    return t;
}
