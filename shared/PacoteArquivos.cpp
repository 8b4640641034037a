/*
 * Builds a package from a ROM file and an optional picture, and puts a read package into the ROM
 * and picture folders. MontarPacoteDeArquivos takes the checksum from an opened ROM, then reads
 * the same path whole into the package. InstalarPacote writes both files through GravacaoSegura
 * and tests the written ROM's checksum. Only after that does it confirm the picture and then the
 * ROM, removing a new picture when the ROM cannot follow it.
 */
#include "PacoteArquivos.h"

#include <QFile>

#include "GravacaoSegura.h"
#include "NativePath.h"
#include "cls_CRC.h"
#include "mod_Arquivos.h"

std::optional<QByteArray> MontarPacoteDeArquivos(const QString& Nome, const QString& NomeDOS, const QString& CaminhoRom,
                                                 const QString& CaminhoFigura)
{
    QString crc;
    try {
        QFile rom(NativePath(CaminhoRom));
        if (!rom.open(QIODevice::ReadOnly))
            return std::nullopt;
        // cls_CRC::CRC throws ErroCRC for an empty ROM, so an empty file gives no package here.
        crc = cls_CRC::Texto(cls_CRC().CRC(rom));
    } catch (const ErroCRC&) {
        return std::nullopt;
    }
    const QByteArray rom = LerArquivo(CaminhoRom);
    // Empty bytes give no package even when the checksum succeeded, so a package never carries an
    // empty ROM.
    if (rom.isEmpty())
        return std::nullopt;
    const QByteArray figura = CaminhoFigura.isEmpty() ? QByteArray() : LerArquivo(CaminhoFigura);
    return Pacote::Montar(Nome, NomeDOS, crc, figura, rom);
}

ResultadoInstalacao InstalarPacote(const Pacote::Conteudo& Dados, const QString& RomDir, const QString& ImgDir,
                                   const std::function<void()>& Eventos)
{
    const auto eventos = [&] {
        if (Eventos)
            Eventos();
    };
    // A file that differs only in letter case is the one being replaced: the game stays listed once.
    const QString caminhoFigura = CaminhoExistente(ImgDir + Dados.Nome + QStringLiteral(".gif"));
    const QString caminhoRom = CaminhoExistente(RomDir + Dados.NomeDOS + QStringLiteral(".zip"));

    // Eventos runs after each file is written, and the checksum is tested only after both writes
    // succeed.
    GravacaoSegura figura(caminhoFigura);
    if (!figura.Gravar(Dados.Figura))
        return ResultadoInstalacao::ErroGravacao;
    eventos();
    GravacaoSegura rom(caminhoRom);
    if (!rom.Gravar(Dados.Rom))
        return ResultadoInstalacao::ErroGravacao;
    eventos();

    // The written copy is what gets played, so that is what must match.
    try {
        if (cls_CRC::Texto(cls_CRC().CRC(rom.Arquivo())) != Dados.CRC)
            return ResultadoInstalacao::ErroCRC;
    } catch (const ErroCRC&) {
        return ResultadoInstalacao::ErroCRC;
    }

    // Asked before Confirmar puts the new picture at this path, so it tells whether a picture
    // existed before this installation.
    const bool figuraExistia = QFile::exists(NativePath(caminhoFigura));
    if (!figura.Confirmar())
        return ResultadoInstalacao::ErroGravacao;
    if (!rom.Confirmar()) {
        // A new game must not keep a picture without its ROM.
        if (!figuraExistia)
            Deletar(caminhoFigura);
        return ResultadoInstalacao::ErroGravacao;
    }
    DeletarOutrasCaixas(caminhoFigura);
    DeletarOutrasCaixas(caminhoRom);
    return ResultadoInstalacao::Instalado;
}
