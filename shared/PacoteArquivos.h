#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include "Pacote.h"

/// A package of a library game: its ROM's checksum, picture (empty path: none) and ROM. Nothing when
/// the ROM cannot be read.
std::optional<QByteArray> MontarPacoteDeArquivos(const QString& Nome, const QString& NomeDOS, const QString& CaminhoRom,
                                                 const QString& CaminhoFigura);

/// How putting a package into the library ended.
enum class ResultadoInstalacao { Instalado, ErroGravacao, ErroCRC };

/// Puts the picture at ImgDir + Nome + ".gif" and the ROM at RomDir + NomeDOS + ".zip", replacing
/// files of those names, letter case ignored. Both are written and the ROM's checksum tested before
/// either is moved into place, so any failure leaves the library as it was. Eventos runs between the
/// steps.
ResultadoInstalacao InstalarPacote(const Pacote::Conteudo& Dados, const QString& RomDir, const QString& ImgDir,
                                   const std::function<void()>& Eventos = {});
