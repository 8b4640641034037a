#include "Ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {
constexpr const char* kNome = "windows-1252";
}

bool Ansi::Disponivel()
{
    return QStringDecoder(kNome).isValid() && QStringEncoder(kNome).isValid();
}

QString Ansi::Decodificar(QByteArrayView bytes)
{
    // Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; text without those bytes (nearly every
    // list line) skips the general decoder, which costs more to make than a line costs to read.
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80 && uchar(c) <= 0x9F; }))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(kNome);
    return decoder.decode(bytes);
}

QByteArray Ansi::Codificar(const QString& texto)
{
    QStringEncoder encoder(kNome);
    QByteArray bytes = encoder.encode(texto);
    if (!encoder.hasError())
        return bytes;
    // Same answer as the Windows conversion: one "?" for each character the code page lacks.
    bytes.clear();
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype n = (texto.at(i).isHighSurrogate() && i + 1 < texto.size()) ? 2 : 1;
        QStringEncoder one(kNome);
        const QByteArray b = one.encode(QStringView(texto).mid(i, n));
        bytes += one.hasError() ? QByteArray("?") : b;
        i += n - 1;
    }
    return bytes;
}

QString Ansi::MensagemIndisponivel()
{
    return QStringLiteral("Esta instalação do Qt não converte textos Windows-1252; o programa não pode continuar.");
}
