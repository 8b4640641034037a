#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// File and folder helpers that never raise: each failure gives a neutral answer.
// Paths may use "\" as the folder separator; contents are bytes, positions count from 1.

/// Reads Tamanho bytes from position Inicio (Tamanho < 1: to the end); empty on failure.
QByteArray LerArquivo(const QString& Caminho, qint64 Inicio = 1, qint64 Tamanho = -1);
/// Writes Dados at Posicao (-1: after the end, 0: 1), deleting the file first when Substituir; 1 or -1.
int GravarArquivo(const QString& Caminho, const QByteArray& Dados, qint64 Posicao = 1, bool Substituir = false);
/// Deletes a file; a missing file or a refusal is ignored.
void Deletar(const QString& Caminho);
/// Length in bytes; 0 when the file is missing or cannot be examined.
qint64 TamanhoArquivo(const QString& Caminho);
/// True when the file exists and is not empty.
bool ArquivoExiste(const QString& Caminho);
/// Creates every missing folder of each prefix that ends in "\".
void CriaPastaSubPastas(const QString& Caminho_do_Arquivo);
/// Creates one folder; failures are ignored.
void CriaPasta(const QString& Caminho);
/// True when the path names an existing folder.
bool PastaExiste(const QString& Caminho);

// Where the system's file names ignore letter case, "mario.smc" and "Mario.SMC" are one file; on a
// case-sensitive file system these find and keep that one file.

/// The files of Pasta whose names equal Nome when letter case is ignored, in name order.
QStringList ArquivosComONome(const QString& Pasta, const QString& Nome);
/// Caminho itself when it exists or no file of its folder differs from it only in letter case;
/// otherwise the first file that does (in the folder's own spelling).
QString CaminhoExistente(const QString& Caminho);
/// Deletes the files of Caminho's folder that differ from its name only in letter case.
void DeletarOutrasCaixas(const QString& Caminho);
