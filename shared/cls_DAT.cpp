#include "cls_DAT.h"

#include <QFile>
#include <QHash>
#include <QStringView>

#include "Ansi.h"
#include "NativePath.h"

namespace {

constexpr QChar kBarra = QLatin1Char('|');
constexpr QChar kIgual = QLatin1Char('=');

bool Separador(QChar c)
{
    return c == kBarra || c == kIgual;
}

// Upper-case pairs of the code page, built once: a letter is upper-cased only when its upper case is
// itself a Windows-1252 character, so a record's bytes never change length or meaning.
const QHash<char16_t, char16_t>& TabelaMaiusculas()
{
    static const QHash<char16_t, char16_t> tabela = [] {
        QByteArray todos(256, '\0');
        for (int i = 0; i < 256; ++i)
            todos[i] = char(i);
        const QString pagina = Ansi::Decodificar(todos);
        QHash<char16_t, char16_t> t;
        for (const QChar c : pagina) {
            const char32_t u = QChar::toUpper(char32_t(c.unicode()));
            if (u != c.unicode() && u <= 0xFFFF && pagina.contains(QChar(char16_t(u))))
                t.insert(c.unicode(), char16_t(u));
        }
        return t;
    }();
    return tabela;
}

} // namespace

struct cls_DAT::Impl {
    QString caminho;
    QFile arquivo;
    bool aberto = false;
    // The whole file decoded; Windows-1252 gives one character per byte, so positions are the file's.
    QString buffer;
    // First match position of "|" + key + "=" and of "=" + title + "|", for keys without separators.
    QHash<QStringView, qsizetype> porDOSName;
    QHash<QStringView, qsizetype> porNome;

    void Abrir(QIODevice::OpenMode modo)
    {
        if (aberto)
            return;
        arquivo.setFileName(caminho);
        // Append mode: every record lands at the end in one write, whoever else appends meanwhile.
        arquivo.open(modo | QIODevice::Unbuffered);
        aberto = true;
    }

    void Ler(bool manterQuandoVazio)
    {
        if (!manterQuandoVazio)
            DefinirBuffer(QString());
        if (!arquivo.isOpen())
            return;
        const qint64 tamanho = arquivo.size();
        if (tamanho <= 0 || !arquivo.seek(0))
            return;
        const QByteArray bytes = arquivo.read(tamanho);
        if (!bytes.isEmpty())
            DefinirBuffer(Ansi::Decodificar(bytes));
    }

    void DefinirBuffer(QString novo)
    {
        porDOSName.clear();
        porNome.clear();
        buffer = std::move(novo);
        Indexar();
    }

    // One pass over the separators. "|K=" with no separator inside K can only start at a "|" whose next
    // separator is that "="; likewise "=T|". The first occurrence of each key is kept, as the scan finds it.
    void Indexar()
    {
        const QStringView b(buffer);
        qsizetype anterior = -1;
        for (qsizetype i = 0; i < b.size(); ++i) {
            if (!Separador(b[i]))
                continue;
            if (anterior >= 0) {
                const QStringView chave = b.mid(anterior + 1, i - anterior - 1);
                if (b[anterior] == kBarra && b[i] == kIgual && !porDOSName.contains(chave))
                    porDOSName.insert(chave, anterior);
                else if (b[anterior] == kIgual && b[i] == kBarra && !porNome.contains(chave))
                    porNome.insert(chave, anterior);
            }
            anterior = i;
        }
    }

    static bool TemSeparador(QStringView texto)
    {
        return texto.contains(kBarra) || texto.contains(kIgual);
    }

    // Position of "|" + chave + "=" (or "=" + chave + "|"), -1 when absent.
    qsizetype Procurar(const QHash<QStringView, qsizetype>& indice, QChar antes, QStringView chave, QChar depois) const
    {
        if (buffer.isEmpty())
            return -1;
        if (!TemSeparador(chave)) {
            const auto it = indice.constFind(chave);
            return it == indice.constEnd() ? -1 : it.value();
        }
        // Keys holding a separator are never passed by the programs; the plain search keeps them exact.
        return buffer.indexOf(antes + chave.toString() + depois);
    }
};

cls_DAT::cls_DAT(QString PastaPrograma) : d(std::make_unique<Impl>())
{
    d->caminho = NativePath(PastaPrograma + QStringLiteral("vartonex.dat"));
}

cls_DAT::~cls_DAT()
{
    Fechar();
}

void cls_DAT::Atualizar()
{
    if (!d->aberto) {
        Carregar();
        return;
    }
    d->Ler(true);
}

void cls_DAT::Carregar()
{
    d->Abrir(QIODevice::ReadWrite | QIODevice::Append);
    d->Ler(false);
}

void cls_DAT::Carregar2()
{
    d->Abrir(QIODevice::ReadOnly);
    d->Ler(false);
}

void cls_DAT::Fechar()
{
    d->aberto = false;
    d->DefinirBuffer(QString());
    d->arquivo.close();
}

QString cls_DAT::DefineNome(const QString& DOSName, bool* eVTX) const
{
    const QString chave = Maiusculas(DOSName);
    const qsizetype p = d->Procurar(d->porDOSName, kBarra, chave, kIgual);
    if (eVTX)
        *eVTX = p >= 0;
    if (p < 0)
        return DOSName;
    const qsizetype inicio = p + chave.size() + 2;
    const qsizetype fim = d->buffer.indexOf(kBarra, inicio);
    return d->buffer.mid(inicio, fim < 0 ? -1 : fim - inicio);
}

QString cls_DAT::DefineDOSName(const QString& Nome) const
{
    const qsizetype p = d->Procurar(d->porNome, kIgual, Nome, kBarra);
    if (p < 0)
        return Nome;
    const qsizetype inicio = p > 0 ? d->buffer.lastIndexOf(kBarra, p - 1) + 1 : 0;
    return d->buffer.mid(inicio, p - inicio);
}

void cls_DAT::RegistrarRom(const QString& Nome, const QString& DOSName)
{
    const QByteArray registro = Ansi::Codificar(kBarra + Maiusculas(DOSName) + kIgual + Nome + kBarra);
    // Compared as it would be stored, so a name the code page lacks is not appended again on every call.
    if (!d->buffer.isEmpty() && d->buffer.contains(Ansi::Decodificar(registro)))
        return;
    if (!d->arquivo.isOpen() || !d->arquivo.isWritable())
        return;
    // One write call on a file opened for appending: the record is never split by another writer.
    d->arquivo.write(registro);
}

QString cls_DAT::Maiusculas(const QString& DOSName)
{
    const auto& tabela = TabelaMaiusculas();
    QString r = DOSName;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if (u >= u'a' && u <= u'z')
                c = QChar(char16_t(u - 0x20));
            continue;
        }
        const auto it = tabela.constFind(u);
        if (it != tabela.constEnd())
            c = QChar(it.value());
    }
    return r;
}
