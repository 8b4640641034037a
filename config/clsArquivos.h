#pragma once

#include <QString>

/// The auto-configuration's file operations: the shared file helpers, and Gravar, which cuts a range
/// of bytes out of the packed file into a new file.
class clsArquivos final {
public:
    /// Deletes a file; a missing file or a refusal is ignored.
    void Deletar(const QString& Arquivo);
    /// True when the file exists and is not empty.
    bool ArquivoExiste(const QString& Arquivo);
    /// Creates every missing folder along the path, up to its last separator.
    void CriaPastaSubPastas(const QString& Caminho_do_Arquivo);
    /// Writes the bytes Intervalo ("start@end", from 1, both ends included) of ArquivoDAT as the file
    /// GravarEm, replacing it; true, or an ErroGravar thrown. A range the packed file cannot give
    /// whole, or that names no range, leaves GravarEm as it was.
    bool Gravar(const QString& GravarEm, const QString& Intervalo, const QString& ArquivoDAT);
};
