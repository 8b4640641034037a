// Prints the text on the clipboard of the screen that DISPLAY names, for an end-to-end test to read
// what a window says (a message box's text is selectable: click, Ctrl+A, Ctrl+C): texto_copiado.
// Exit status 1 when the clipboard stayed empty for 10 s.
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    // The X server's own clipboard, whatever platform the tests run the rest on.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QDeadlineTimer prazo(10000);
    QString texto;
    while ((texto = QGuiApplication::clipboard()->text()).isEmpty() && !prazo.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
    if (texto.isEmpty())
        return 1;
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}
