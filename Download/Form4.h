#pragma once

#include <QFile>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace fetch {

/// The debug window: the trace of the network conversation, newest text first. The downloader never
/// shows it. The text box keeps only the newest Limite characters; with the environment variable
/// VARTONEX_DEBUG naming a file, every line is also appended there, oldest first, whole.
class Form4 final : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype kLimite = 1024 * 1024;

    explicit Form4(QWidget* parent = nullptr, qsizetype Limite = kLimite);

    QPlainTextEdit* Text1;

    /// Puts Texto (complete lines ending in CR LF) above the trace.
    void Adicionar(const QString& Texto);

private:
    qsizetype m_limite;
    QFile m_arquivo;
};

} // namespace fetch
