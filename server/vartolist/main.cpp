// vartolist: the game list builder for those who publish games to the downloader.
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include "Ansi.h"
#include "ConferenciaLista.h"
#include "ConstrutorLista.h"
#include "LinhaComando.h"
#include "MotivoSistema.h"

namespace {

void Escrever(FILE* onde, const QString& texto)
{
    // Output is always UTF-8, whatever the terminal's locale.
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), onde);
}

void Erro(const QString& texto)
{
    Escrever(stderr, QStringLiteral("vartolist: ") + texto + QLatin1Char('\n'));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // This is checked before anything decodes Windows-1252 text. It exits with code 1 here; a
    // usage fault exits with 2.
    if (!Ansi::Disponivel()) {
        Erro(Ansi::MensagemIndisponivel());
        return 1;
    }
    servidor::LinhaComando linha;
    // mid(1) drops the program's own name.
    if (!linha.Ler(QCoreApplication::arguments().mid(1))) {
        Erro(linha.Erro());
        return 2;
    }
    switch (linha.Qual()) {
    case servidor::LinhaComando::Acao::Ajuda:
        Escrever(stdout, servidor::LinhaComando::Ajuda());
        return 0;
    case servidor::LinhaComando::Acao::Conferir: {
        QFile arquivo(linha.Lista());
        const QString ilegivel = servidor::MotivoIlegivel(linha.Lista(), false);
        // MotivoIlegivel gives the specific reason; an open that fails anyway gets a generic one.
        if (!ilegivel.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) {
            Erro(QStringLiteral("\"%1\": %2").arg(linha.Lista(), ilegivel.isEmpty() ? QStringLiteral("não pode ser lido") : ilegivel));
            return 1;
        }
        QString relatorio;
        QStringList problemas;
        const bool ok = servidor::ConferenciaLista::Conferir(arquivo.readAll(), relatorio, problemas);
        // The report is printed even when the check fails. Each problem goes to stderr, prefixed
        // with the list's path.
        Escrever(stdout, relatorio);
        for (const QString& p : problemas)
            Erro(QStringLiteral("\"%1\": %2").arg(linha.Lista(), p));
        return ok ? 0 : 1;
    }
    case servidor::LinhaComando::Acao::Construir:
        break;
    }
    servidor::ConstrutorLista construtor(linha.Opcoes());
    // On failure every error is shown, followed by a final line saying nothing was written.
    // Warnings are shown only on success.
    if (!construtor.Executar()) {
        for (const QString& e : construtor.Erros())
            Erro(e);
        Erro(QStringLiteral("nada foi gravado"));
        return 1;
    }
    for (const QString& a : construtor.Avisos())
        Erro(QStringLiteral("aviso: ") + a);
    // The summary goes to stdout and the warnings to stderr, so the two can be separated.
    Escrever(stdout, construtor.Resumo() + QLatin1Char('\n'));
    return 0;
}
