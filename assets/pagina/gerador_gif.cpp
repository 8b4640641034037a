// Draws the downloader's page picture and writes it as a GIF of an exact size. The pixels are coded
// with fixed-width codes (a clear code every few pixels keeps the width from growing), so the size
// depends only on the picture's dimensions; a comment block fills the file up to the size asked for.
// Usage: gerador_gif <file> <size in bytes>. Fails when the picture cannot fit that size.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

constexpr int kLargura = 112;
constexpr int kAltura = 64;
constexpr int kBitsMinimos = 4; // 16 colours
constexpr int kLimpar = 1 << kBitsMinimos;
constexpr int kFim = kLimpar + 1;
constexpr int kLargCodigo = kBitsMinimos + 1;
// Literals after each clear code: the decoder's table stays below 2^kLargCodigo entries.
constexpr int kPorGrupo = 12;

const QRgb kPaleta[16] = {
    qRgb(10, 30, 70),   qRgb(20, 55, 120),  qRgb(35, 85, 165),  qRgb(60, 120, 200),
    qRgb(235, 235, 240), qRgb(150, 150, 160), qRgb(70, 70, 80),   qRgb(25, 25, 30),
    qRgb(200, 40, 40),  qRgb(30, 150, 60),  qRgb(40, 90, 210),  qRgb(230, 190, 30),
    qRgb(255, 255, 255), qRgb(120, 200, 255), qRgb(0, 0, 0),      qRgb(180, 60, 170),
};

QImage Desenhar()
{
    QImage img(kLargura, kAltura, QImage::Format_RGB32);
    QPainter g(&img);
    // Bands of blue behind, darker at the top.
    for (int i = 0; i < 4; ++i)
        g.fillRect(0, i * kAltura / 4, kLargura, kAltura / 4 + 1, QColor(kPaleta[i]));
    // A controller: body, handles, cross, four buttons.
    g.setPen(QColor(kPaleta[7]));
    g.setBrush(QColor(kPaleta[5]));
    g.drawRoundedRect(18, 16, 76, 30, 12, 12);
    g.drawEllipse(12, 24, 26, 26);
    g.drawEllipse(74, 24, 26, 26);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(kPaleta[6]));
    g.drawRect(28, 28, 14, 4);
    g.drawRect(33, 23, 4, 14);
    const QRgb botoes[4] = {kPaleta[8], kPaleta[9], kPaleta[10], kPaleta[11]};
    const QPoint lugares[4] = {QPoint(80, 30), QPoint(74, 24), QPoint(74, 36), QPoint(68, 30)};
    for (int i = 0; i < 4; ++i) {
        g.setBrush(QColor(botoes[i]));
        g.drawEllipse(lugares[i], 3, 3);
    }
    g.setBrush(QColor(kPaleta[4]));
    g.drawRect(48, 32, 6, 2);
    g.drawRect(58, 32, 6, 2);
    // A download arrow under it.
    QPainterPath seta;
    seta.moveTo(52, 48);
    seta.lineTo(60, 48);
    seta.lineTo(60, 53);
    seta.lineTo(65, 53);
    seta.lineTo(56, 61);
    seta.lineTo(47, 53);
    seta.lineTo(52, 53);
    seta.closeSubpath();
    g.setBrush(QColor(kPaleta[11]));
    g.drawPath(seta);
    return img;
}

int Indice(QRgb c)
{
    int melhor = 0;
    int distancia = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(c) - qRed(kPaleta[i]), dg = qGreen(c) - qGreen(kPaleta[i]), db = qBlue(c) - qBlue(kPaleta[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < distancia) {
            distancia = d;
            melhor = i;
        }
    }
    return melhor;
}

class Bits {
public:
    void Codigo(int codigo)
    {
        m_acumulado |= quint32(codigo) << m_bits;
        m_bits += kLargCodigo;
        while (m_bits >= 8) {
            m_bytes.append(char(m_acumulado & 0xFF));
            m_acumulado >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray Fim()
    {
        if (m_bits > 0)
            m_bytes.append(char(m_acumulado & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acumulado = 0;
    int m_bits = 0;
};

void Palavra(QByteArray& b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// Data split into sub-blocks of up to 255 bytes, each after its length, then the empty block.
QByteArray SubBlocos(const QByteArray& dados)
{
    QByteArray b;
    for (qsizetype p = 0; p < dados.size(); p += 255) {
        const QByteArray parte = dados.mid(p, 255);
        b.append(char(parte.size()));
        b.append(parte);
    }
    b.append('\0');
    return b;
}

QByteArray Comentario(qsizetype tamanho)
{
    static const QByteArray texto = "Vartonex downloader: figura desenhada para este projeto. ";
    QByteArray c;
    for (qsizetype i = 0; i < tamanho; ++i)
        c.append(texto.at(i % texto.size()));
    return QByteArray("\x21\xFE", 2) + SubBlocos(c);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: gerador_gif <arquivo> <tamanho>\n");
        return 2;
    }
    const qsizetype alvo = QByteArray(argv[2]).toLongLong();
    const QImage img = Desenhar();

    QByteArray inicio("GIF89a");
    Palavra(inicio, kLargura);
    Palavra(inicio, kAltura);
    inicio.append(char(0x80 | ((kBitsMinimos - 1) << 4) | (kBitsMinimos - 1))); // global table of 16
    inicio.append('\0');
    inicio.append('\0');
    for (QRgb c : kPaleta) {
        inicio.append(char(qRed(c)));
        inicio.append(char(qGreen(c)));
        inicio.append(char(qBlue(c)));
    }

    QByteArray imagem("\x2C", 1);
    Palavra(imagem, 0);
    Palavra(imagem, 0);
    Palavra(imagem, kLargura);
    Palavra(imagem, kAltura);
    imagem.append('\0');
    imagem.append(char(kBitsMinimos));
    Bits bits;
    int noGrupo = kPorGrupo;
    for (int y = 0; y < kAltura; ++y) {
        for (int x = 0; x < kLargura; ++x) {
            if (noGrupo == kPorGrupo) {
                bits.Codigo(kLimpar);
                noGrupo = 0;
            }
            bits.Codigo(Indice(img.pixel(x, y)));
            ++noGrupo;
        }
    }
    bits.Codigo(kFim);
    imagem.append(SubBlocos(bits.Fim()));
    const QByteArray fim(";");

    // The comment's size for the bytes left: its text plus one length byte per 255, plus 3.
    const qsizetype resto = alvo - inicio.size() - imagem.size() - fim.size();
    QByteArray enchimento;
    for (qsizetype n = resto - 3; n >= 0 && enchimento.isEmpty(); --n) {
        const qsizetype total = n + (n + 254) / 255 + 3;
        if (total == resto)
            enchimento = Comentario(n);
        else if (total + 3 == resto) // not reachable with one comment: an empty one first
            enchimento = Comentario(0) + Comentario(n);
    }
    const QByteArray gif = inicio + enchimento + imagem + fim;
    if (gif.size() != alvo) {
        std::fprintf(stderr, "gerador_gif: a figura tem %lld bytes, não %lld\n", qint64(gif.size()), qint64(alvo));
        return 1;
    }
    QFile saida(QString::fromLocal8Bit(argv[1]));
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(gif) != gif.size() || !saida.flush()) {
        std::fprintf(stderr, "gerador_gif: não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    return 0;
}
