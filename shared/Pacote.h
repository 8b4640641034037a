#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/// The game package (".vtx"): "VARTONEX", key=value header lines ended by CR LF, the separator
/// "|IMGROMDAT|", then the picture and ROM bytes. Header text is Windows-1252.
class Pacote final {
public:
    /// What a package carries. Figura and Rom point into the buffer that Ler was given.
    struct Conteudo {
        QString Nome;    ///< display title; names the picture
        QString NomeDOS; ///< short name; names the ROM file
        QString CRC;     ///< checksum of the ROM as decimal text
        QByteArrayView Figura;
        QByteArrayView Rom;
    };

    static constexpr qsizetype LimiteSeparador = 10240;
    static constexpr QByteArrayView Separador{"|IMGROMDAT|"};

    /// The header up to and including the separator, for a picture and a ROM of the given lengths.
    static QByteArray Cabecalho(const QString& Nome, const QString& NomeDOS, const QString& CRC,
                                qint64 TamanhoFigura, qint64 TamanhoRom);
    /// The whole package: header, picture, ROM.
    static QByteArray Montar(const QString& Nome, const QString& NomeDOS, const QString& CRC,
                             const QByteArray& Figura, const QByteArray& Rom);
    /// Reads and checks a package; nothing when it is malformed or would write outside its folders.
    static std::optional<Conteudo> Ler(const QByteArray& dados);
};
