#include "Form4.h"

#include <QTextCursor>
#include <QVBoxLayout>

namespace fetch {

Form4::Form4(QWidget* parent, qsizetype Limite) : QWidget(parent, Qt::Window), m_limite(Limite)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Debug"));
    resize(4800 / 15, 3600 / 15);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);

    const QString arquivo = qEnvironmentVariable("VARTONEX_DEBUG");
    if (!arquivo.isEmpty()) {
        m_arquivo.setFileName(arquivo);
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
            m_arquivo.setFileName(QString());
    }
}

void Form4::Adicionar(const QString& Texto)
{
    if (Texto.isEmpty())
        return;
    if (m_arquivo.isOpen()) {
        // Line ends as the trace has them; flushed so a crash keeps what came before it.
        m_arquivo.write(Texto.toUtf8());
        m_arquivo.flush();
    }
    QTextCursor cursor(Text1->document());
    cursor.movePosition(QTextCursor::Start);
    // The text box keeps its own paragraphs; CR LF would show as two breaks.
    QString texto = Texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(texto);
    // The oldest text goes first once the trace is too long to scroll through comfortably.
    const int total = Text1->document()->characterCount();
    if (total > m_limite) {
        cursor.setPosition(int(m_limite));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

} // namespace fetch
