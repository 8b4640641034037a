#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// The ANSI code page of every file and wire text: Windows-1252 on all platforms.
class Ansi final {
public:
    /// True when the Qt build can convert Windows-1252; the programs refuse to start otherwise.
    static bool Disponivel();
    /// Bytes to text, one character per byte.
    static QString Decodificar(QByteArrayView bytes);
    /// Text to bytes, one byte per character; characters outside the code page become "?".
    static QByteArray Codificar(const QString& texto);
    /// The message shown when the codec is missing.
    static QString MensagemIndisponivel();
};
