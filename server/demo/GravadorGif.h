#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

/// Writes pictures as GIF files (GIF89a, one frame, LZW-coded), the format the programs show game
/// pictures in; Qt reads GIF but has no writer for it.
class GravadorGif final {
public:
    /// The GIF bytes of an image, its colours reduced to a palette of at most 256.
    static QByteArray Codificar(const QImage& Imagem);
    /// Writes Codificar(Imagem) to Caminho; false when that fails.
    static bool Gravar(const QImage& Imagem, const QString& Caminho);
};
