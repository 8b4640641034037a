// A hand-edited language.ini as each program reads it: every key it holds and a few of the programs'
// own texts are translated for each of the three sections.
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "Ansi.h"
#include "Entrada.h"
#include "PerfilPrivado.h"
#include "mod_Traducao.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static QTemporaryDir pasta(ModeloPastaTemporaria());
    VERIFICAR(pasta.isValid());
    const QByteArray ini = Bytes(dados, tamanho);
    {
        QFile f(pasta.filePath(QStringLiteral("language.ini")));
        VERIFICAR(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(ini) == ini.size());
    }

    QStringList textos{QStringLiteral("Erro"), QStringLiteral("Sim"), QStringLiteral("Informação"), QString()};
    // Every lookup reads the whole file, so some keys are enough.
    for (const QByteArray& linha : ini.split('\n').mid(0, 16)) {
        const qsizetype igual = linha.indexOf('=');
        textos.append(Ansi::Decodificar(igual < 0 ? linha : linha.left(igual)).trimmed());
    }

    for (const auto programa : {mod_Traducao::Programa::Menu, mod_Traducao::Programa::Downloader,
                                mod_Traducao::Programa::Setup}) {
        // A fresh reader each time: the file changes between runs faster than its time stamp.
        mod_Traducao t(programa);
        t.DefinirPasta(pasta.path() + QLatin1Char('/'));
        VERIFICAR(t.ArquivoIdioma.isEmpty() == ini.isEmpty());
        for (const QString& texto : std::as_const(textos)) {
            const QString traduzido = t.Traduz(texto);
            if (traduzido == texto)
                continue;
            // A translation is a value the Windows reader could return: at most 254 characters.
            VERIFICAR(traduzido.size() <= 254);
            if (programa != mod_Traducao::Programa::Setup)
                VERIFICAR(!traduzido.contains(QLatin1Char('|')));
        }
        for (const int buffer : {0, 2, 255}) {
            const QString v = LerPerfilPrivado(ini, t.Secao(), textos.last(), buffer);
            VERIFICAR(v.size() <= qMax(0, buffer - 1));
        }
    }
    return 0;
}
