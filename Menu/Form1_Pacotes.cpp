// Export, import and deletion of games.

#include <QCoreApplication>
#include <QListWidgetItem>

#include "Form1.h"
#include "GravacaoSegura.h"
#include "Pacote.h"
#include "PacoteArquivos.h"
#include "Programa.h"
#include "mod_Arquivos.h"
#include "mod_CommonDialog.h"

namespace menu {

namespace {

using Botoes = MessageBoxes::Botoes;
using Icone = MessageBoxes::Icone;
using Resposta = MessageBoxes::Resposta;

// Separates each description from its pattern, and ends each pair, in the filter strings that
// SalvarArquivo and AbrirArquivo receive.
const QChar NUL(0);

// Lets the window repaint and handle pending input between slow steps. It is also passed to
// InstalarPacote as its progress callback.
void Eventos()
{
    QCoreApplication::processEvents();
}

// Gives an empty string when no row is selected, which is when ListIndex is below zero.
QString Selecionado(const Form1& f)
{
    const int linha = f.ListIndex();
    return linha < 0 ? QString() : f.List1->item(linha)->text();
}

// The three characters before the end, upper-cased: how the dialogs' files are told apart.
QString Tipo(const QString& caminho)
{
    return caminho.right(3).toUpper();
}

// Writes a whole file so that a failure leaves whatever was there before.
bool GravarInteiro(const QString& caminho, const QByteArray& dados)
{
    GravacaoSegura g(caminho);
    return g.Gravar(dados) && g.Confirmar();
}

} // namespace

// Exports the selected game to a file the user picks, either as a Vartonex package built from the
// game and its picture, or as a byte-for-byte copy of the game file. Every exit after Desativar
// calls Ativar(true), so the commands come back whatever happens.
void Form1::Command5_Click()
{
    const int i = ProcurarJogo(Selecionado(*this));
    if (i == -1) {
        P.Mensagem(this, {QStringLiteral("Erro interno: jogo não encontrado no sistema.")}, Botoes::OK, Icone::Critico,
                   QStringLiteral("Erro"));
        return;
    }
    // Copied out of Jogos, so later changes to the list do not affect this export.
    const ItemJogo jogo = Jogos.at(i);
    if (!ArquivoExiste(jogo.Caminho)) {
        P.Mensagem(this, {QStringLiteral("O jogo não foi encontrado.")}, Botoes::OK, Icone::Critico,
                   QStringLiteral("Erro"));
        return;
    }
    Desativar(false);

    const QString figura = ArquivoFigura(i);
    QString filtro;
    QString extensoes;
    // The package format is offered only for a registered game that has a picture, and it comes
    // first in the filter. A registered ZIP game with a picture gets "vtx;zip" as extensoes.
    if (!figura.isEmpty() && jogo.Registrado) {
        filtro += P.Traduz(QStringLiteral("Arquivo Vartonex (*.vtx)")) + NUL + QStringLiteral("*.vtx") + NUL;
        extensoes += QStringLiteral("vtx;");
    }
    const QString x = jogo.Caminho.right(3);
    if (x.toUpper() == QLatin1String("ZIP")) {
        filtro += P.Traduz(QStringLiteral("Arquivo ZIP (*.zip)")) + NUL + QStringLiteral("*.zip") + NUL;
        extensoes += QStringLiteral("zip");
    } else if (x.toUpper() == QLatin1String("SMC")) {
        filtro += P.Traduz(QStringLiteral("Arquivo SMC (*.smc)")) + NUL + QStringLiteral("*.smc") + NUL;
        extensoes += QStringLiteral("smc");
    } else {
        // Any other type gets its upper-cased extension as the description and "*.*" as the
        // pattern. Unlike the two cases above, extensoes keeps the extension's original case.
        filtro += x.toUpper() + NUL + QStringLiteral("*.*") + NUL;
        extensoes += x;
    }

    const QString destino = SalvarArquivo(P, this, QString(), QStringLiteral("Salvar como..."), extensoes, jogo.Nome,
                                          filtro, 4);
    if (destino.isEmpty()) {
        Ativar(true);
        return;
    }
    // Both Não and Cancelar abandon the export; only Sim overwrites.
    if (ArquivoExiste(destino)
        && P.Mensagem(this, {QStringLiteral("Arquivo já existente."), QString(), QStringLiteral("Substituir ?")},
                      Botoes::SimNaoCancelar, Icone::Exclamacao, QStringLiteral("Confirmar"))
               != Resposta::Sim) {
        Ativar(true);
        return;
    }
    Eventos();

    QByteArray dados;
    // The format follows the name the user typed, not the filter chosen, so any destination ending
    // in VTX gets the package and everything else gets the raw game bytes.
    if (Tipo(destino) == QLatin1String("VTX")) {
        const auto pacote = MontarPacoteDeArquivos(jogo.Nome, jogo.NomeDOS, jogo.Caminho, figura);
        if (!pacote) {
            P.Mensagem(this, {QStringLiteral("Erro ao salvar arquivo.")}, Botoes::OK, Icone::Critico,
                       QStringLiteral("Erro"));
            Ativar(true);
            return;
        }
        dados = *pacote;
    } else {
        dados = LerArquivo(jogo.Caminho);
        // An empty game file counts as a read failure, so a zero-byte copy is never written.
        if (dados.isEmpty()) {
            P.Mensagem(this, {QStringLiteral("Erro ao ler arquivo.")}, Botoes::OK, Icone::Critico,
                       QStringLiteral("Erro"));
            Ativar(true);
            return;
        }
    }
    Eventos();
    if (GravarInteiro(destino, dados))
        P.Mensagem(this, {QStringLiteral("Arquivo salvo.")}, Botoes::OK, Icone::Informacao, QStringLiteral("Ok"));
    else
        P.Mensagem(this, {QStringLiteral("Erro ao gravar arquivo.")}, Botoes::OK, Icone::Critico,
                   QStringLiteral("Erro"));
    Ativar(true);
}

void Form1::Command4_Click()
{
    Desativar(false);
    // A single filter entry covers all three importable types.
    const QString arquivo =
        AbrirArquivo(P, this, QString(), QStringLiteral("Adicionar..."), QString(),
                     P.Traduz(QStringLiteral("Arquivos suportados")) + NUL + QStringLiteral("*.zip;*.smc;*.vtx") + NUL, 4);
    if (arquivo.isEmpty()) {
        Ativar(true);
        return;
    }
    const auto erroLeitura = [this] {
        P.Mensagem(this, {QStringLiteral("Erro ao ler arquivo.")}, Botoes::OK, Icone::Critico, QStringLiteral("Erro"));
        Ativar(true);
    };
    if (!ArquivoExiste(arquivo)) {
        erroLeitura();
        return;
    }
    // The dialog answers in the platform's form, so either separator ends the folder part.
    const QString nome = arquivo.mid(qMax(arquivo.lastIndexOf(QLatin1Char('\\')), arquivo.lastIndexOf(QLatin1Char('/'))) + 1);
    const QString base = nome.left(nome.lastIndexOf(QLatin1Char('.')));
    const QString tipo = Tipo(arquivo);

    // ZIP and SMC files are copied unchanged into the ROM folder under their own name, with no
    // package to unpack.
    if (tipo == QLatin1String("ZIP") || tipo == QLatin1String("SMC")) {
        const QByteArray dados = LerArquivo(arquivo);
        if (dados.isEmpty()) {
            erroLeitura();
            return;
        }
        // "mario.smc" replaces "Mario.SMC", as it does where names ignore letter case.
        const QString destino = CaminhoExistente(P.RomDir + nome);
        if (!GravarInteiro(destino, dados)) {
            P.Mensagem(this, {QStringLiteral("Erro ao gravar arquivo.")}, Botoes::OK, Icone::Critico,
                       QStringLiteral("Erro"));
            Ativar(true);
            return;
        }
        // Runs only after the write has succeeded.
        DeletarOutrasCaixas(destino);
        P.Mensagem(this, {QStringLiteral("Jogo adicionado com sucesso.")}, Botoes::OK, Icone::Informacao,
                   QStringLiteral("Ok"));
        Eventos();
        CarregarLista(true);
        // The new row is found by the file name without its extension.
        SelecionarLinha(ProcurarLinha(base));
        return;
    }

    // Any other kind imports nothing; the commands come back when a game is clicked in the list.
    if (tipo != QLatin1String("VTX"))
        return;

    const QByteArray dados = LerArquivo(arquivo);
    if (dados.isEmpty()) {
        erroLeitura();
        return;
    }
    Eventos();
    // A null result means the bytes are not a readable package, and this is reported as a read
    // error.
    const auto pacote = Pacote::Ler(dados);
    if (!pacote) {
        erroLeitura();
        return;
    }
    // The package's title is already in the list, so installing it replaces that game.
    const bool substituir = InList1(pacote->Nome);
    if (substituir
        && P.Mensagem(this, {QStringLiteral("O jogo a ser adiciona já existe."), QString(), QStringLiteral("Substituir ?")},
                      Botoes::SimNaoCancelar, Icone::Exclamacao, QStringLiteral("Confirmar"))
               != Resposta::Sim) {
        Ativar(true);
        return;
    }
    Eventos();
    // ErroGravacao is reported with the read-error message, and ErroCRC with its own message about
    // corruption.
    switch (InstalarPacote(*pacote, P.RomDir, P.ImgDir, Eventos)) {
    case ResultadoInstalacao::Instalado:
        break;
    case ResultadoInstalacao::ErroGravacao:
        erroLeitura();
        return;
    case ResultadoInstalacao::ErroCRC:
        Eventos();
        P.Mensagem(this,
                   {QStringLiteral("Houve uma diferença na medição dos códigos CRC."),
                    QStringLiteral("Essa mudança indica que o arquivo está corrompido.")},
                   Botoes::OK, Icone::Critico, QStringLiteral("Erro"));
        Ativar(true);
        return;
    }
    Eventos();
    // A replaced game is already registered, so only a new title is added to the DAT.
    if (!substituir)
        P.DAT().RegistrarRom(pacote->Nome, pacote->NomeDOS);
    Eventos();
    P.Mensagem(this, {QStringLiteral("Jogo adicionado com sucesso.")}, Botoes::OK, Icone::Informacao,
               QStringLiteral("Ok"));
    Eventos();
    CarregarLista(true);
    SelecionarLinha(ProcurarLinha(pacote->Nome));
}

void Form1::Command6_Click()
{
    const QString nome = Selecionado(*this);
    // With nothing selected, the click does nothing and shows no message.
    if (nome.isEmpty())
        return;
    const int i = ProcurarJogo(nome);
    if (i == -1) {
        P.Mensagem(this, {QStringLiteral("Erro interno: jogo não encontrado no sistema.")}, Botoes::OK, Icone::Critico,
                   QStringLiteral("Erro"));
        return;
    }
    const QString caminho = Jogos.at(i).Caminho;
    if (!ArquivoExiste(caminho)) {
        P.Mensagem(this, {QStringLiteral("O jogo não foi encontrado.")}, Botoes::OK, Icone::Critico,
                   QStringLiteral("Erro"));
        return;
    }
    // Only the two fixed pieces are translated; the title goes in as it is.
    const QString pergunta = P.Traduz(QStringLiteral("Deletar o jogo '")) + QLatin1Char(' ') + nome + QLatin1Char(' ')
                             + P.Traduz(QStringLiteral("' ?"));
    if (P.Caixas.Mostrar(this, pergunta, Botoes::SimNaoCancelar, Icone::Exclamacao, P.Traduz(QStringLiteral("Confirmar deleção")))
        != Resposta::Sim) {
        Ativar(true);
        return;
    }
    Desativar(false);
    Deletar(caminho);
    // The row is read before the reload, so the game that moves into the deleted one's place gets
    // selected. If the deleted row was the last one, the row above it is chosen instead: with 5
    // rows and row 4 deleted, 4 rows remain and row 3 is selected.
    const int k = ListIndex();
    CarregarLista(true);
    if (k >= 0 && k < List1->count())
        SelecionarLinha(k);
    else if (k - 1 >= 0 && k - 1 < List1->count())
        SelecionarLinha(k - 1);
}

} // namespace menu
