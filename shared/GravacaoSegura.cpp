/*
 * Writes content under a random hidden name in the destination's folder and renames it over the
 * destination only on Confirmar. The file name of m_temp is the state: non-empty means a temporary
 * made by this object exists. Descartar, the destructor and a successful Confirmar each clear it,
 * and a new Gravar first drops any earlier temporary. RemoverSobras deletes leftovers whose names
 * pass NomeTemporario.
 */
#include "GravacaoSegura.h"

#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QRandomGenerator>

#include <cstdio>

#include "NativePath.h"

namespace {
// "." + 8 hexadecimal digits + ".parcial".
constexpr qsizetype kDigitos = 8;
const QLatin1StringView kSufixo(".parcial");
} // namespace

GravacaoSegura::GravacaoSegura(const QString& Destino) : m_destino(NativePath(Destino)) {}

GravacaoSegura::~GravacaoSegura()
{
    Descartar();
}

bool GravacaoSegura::Gravar(QByteArrayView dados)
{
    Descartar();
    const QFileInfo destino(m_destino);
    // A destination ending in a separator names no file, so nothing is written.
    if (destino.fileName().isEmpty())
        return false;
    // Hidden, and not ending in a game's extension, so no listing of the folder ever shows it; short,
    // so any name the folder can hold can be written.
    for (int tentativa = 0; tentativa < 16 && !m_temp.isOpen(); ++tentativa) {
        const QString nome =
            QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), kDigitos, 16, QLatin1Char('0')) + kSufixo;
        m_temp.setFileName(destino.dir().filePath(nome));
        // NewOnly refuses an existing name. When the open failed and nothing is there, the cause
        // is not a name collision, so another try would not help.
        if (!m_temp.open(QIODevice::ReadWrite | QIODevice::NewOnly) && !m_temp.exists())
            break;
    }
    if (!m_temp.isOpen()) {
        // Never remove a name that someone else created.
        m_temp.setFileName(QString());
        return false;
    }
    // The flush makes write errors appear now rather than at close.
    if (m_temp.write(dados.data(), dados.size()) != dados.size() || !m_temp.flush()) {
        Descartar();
        return false;
    }
    return true;
}

bool GravacaoSegura::Confirmar()
{
    if (!m_temp.isOpen())
        return false;
    m_temp.close();
    // close flushes the data, so the error is checked after it. rename replaces an existing
    // destination in one step.
    const bool ok = m_temp.error() == QFileDevice::NoError
                    && std::rename(QFile::encodeName(m_temp.fileName()).constData(),
                                   QFile::encodeName(m_destino).constData())
                           == 0;
    if (!ok) {
        Descartar();
        return false;
    }
    // The name is cleared so the destructor won't remove the file that now sits at the
    // destination.
    m_temp.setFileName(QString());
    return true;
}

void GravacaoSegura::Descartar()
{
    if (m_temp.fileName().isEmpty())
        return;
    m_temp.close();
    m_temp.remove();
    m_temp.setFileName(QString());
}

bool GravacaoSegura::NomeTemporario(const QString& Nome)
{
    // Example: ".0a1b2c3d.parcial" has 17 characters. Only lowercase hex digits pass, which is the
    // case that arg produces.
    if (Nome.size() != 1 + kDigitos + kSufixo.size() || !Nome.startsWith(QLatin1Char('.')) || !Nome.endsWith(kSufixo))
        return false;
    for (qsizetype i = 1; i <= kDigitos; ++i) {
        const QChar c = Nome.at(i);
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

int GravacaoSegura::RemoverSobras(const QString& Pasta)
{
    int removidos = 0;
    QDirIterator it(NativePath(Pasta), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QFileInfo f = it.nextFileInfo();
        if (NomeTemporario(f.fileName()) && QFile::remove(f.filePath()))
            ++removidos;
    }
    return removidos;
}
