#include "GravadorGif.h"

#include <QFile>

#include <vector>

namespace {

constexpr int kBitsPixel = 8;
constexpr int kLimpar = 1 << kBitsPixel;
constexpr int kFim = kLimpar + 1;
constexpr int kMaiorCodigo = 4095;

// Codes packed from the least significant bit up, cut into sub-blocks of at most 255 bytes.
class SaidaBits final {
public:
    explicit SaidaBits(QByteArray& destino) : m_destino(destino) {}

    void Escrever(int codigo, int bits)
    {
        m_acumulado |= quint32(codigo) << m_ocupados;
        m_ocupados += bits;
        while (m_ocupados >= 8) {
            Byte(char(m_acumulado & 0xFF));
            m_acumulado >>= 8;
            m_ocupados -= 8;
        }
    }

    void Terminar()
    {
        if (m_ocupados > 0)
            Byte(char(m_acumulado & 0xFF));
        if (!m_bloco.isEmpty())
            Despejar();
        m_destino += '\0';
    }

private:
    void Byte(char b)
    {
        m_bloco += b;
        if (m_bloco.size() == 255)
            Despejar();
    }

    void Despejar()
    {
        m_destino += char(m_bloco.size());
        m_destino += m_bloco;
        m_bloco.clear();
    }

    QByteArray& m_destino;
    QByteArray m_bloco;
    quint32 m_acumulado = 0;
    int m_ocupados = 0;
};

void Palavra(QByteArray& b, int valor)
{
    b += char(valor & 0xFF);
    b += char((valor >> 8) & 0xFF);
}

// LZW as GIF decoders expect it: a code is written with as many bits as the decoder's table, one entry
// behind the encoder's, needs; the table starts over (clear code) before it would pass 4095 codes.
void Comprimir(const QImage& indexada, QByteArray& saida)
{
    SaidaBits bits(saida);
    std::vector<quint16> tabela(size_t(kMaiorCodigo + 1) * 256, 0); // (prefix, pixel) -> code, 0 = none
    int proximo = kFim + 1;
    int largura = kBitsPixel + 1;
    const auto tamanho = [&] {
        while ((1 << largura) < proximo && largura < 12)
            ++largura;
    };
    bits.Escrever(kLimpar, largura);
    int prefixo = -1;
    for (int y = 0; y < indexada.height(); ++y) {
        const uchar* linha = indexada.constScanLine(y);
        for (int x = 0; x < indexada.width(); ++x) {
            const int pixel = linha[x];
            if (prefixo < 0) {
                prefixo = pixel;
                continue;
            }
            quint16& entrada = tabela[size_t(prefixo) * 256 + size_t(pixel)];
            if (entrada != 0) {
                prefixo = entrada;
                continue;
            }
            tamanho();
            bits.Escrever(prefixo, largura);
            if (proximo < kMaiorCodigo) {
                entrada = quint16(proximo++);
            } else {
                tamanho();
                bits.Escrever(kLimpar, largura);
                std::fill(tabela.begin(), tabela.end(), 0);
                proximo = kFim + 1;
                largura = kBitsPixel + 1;
            }
            prefixo = pixel;
        }
    }
    if (prefixo >= 0) {
        tamanho();
        bits.Escrever(prefixo, largura);
        // The decoder adds an entry for this last code before it reads the end code.
        if (proximo < kMaiorCodigo)
            ++proximo;
    }
    tamanho();
    bits.Escrever(kFim, largura);
    bits.Terminar();
}

} // namespace

QByteArray GravadorGif::Codificar(const QImage& Imagem)
{
    const QImage indexada =
        Imagem.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QList<QRgb> cores = indexada.colorTable();
    cores.resize(256, qRgb(0, 0, 0));

    QByteArray gif("GIF89a");
    Palavra(gif, indexada.width());
    Palavra(gif, indexada.height());
    gif += char(0xF7); // a global table of 256 colours, 8 bits a primary
    gif += '\0';       // background colour
    gif += '\0';       // no aspect ratio
    for (const QRgb c : cores) {
        gif += char(qRed(c));
        gif += char(qGreen(c));
        gif += char(qBlue(c));
    }
    gif += ',';
    Palavra(gif, 0);
    Palavra(gif, 0);
    Palavra(gif, indexada.width());
    Palavra(gif, indexada.height());
    gif += '\0'; // no local table, not interlaced
    gif += char(kBitsPixel);
    Comprimir(indexada, gif);
    gif += ';';
    return gif;
}

bool GravadorGif::Gravar(const QImage& Imagem, const QString& Caminho)
{
    const QByteArray gif = Codificar(Imagem);
    QFile f(Caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(gif) == gif.size() && f.flush();
}
