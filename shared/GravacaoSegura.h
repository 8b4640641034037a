#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

/// Writes a file beside its destination under a short hidden temporary name and moves it into place only
/// when confirmed, so a failed or abandoned write never leaves half a file nor harms the old one.
class GravacaoSegura final {
public:
    /// Destino may use "\" as the folder separator.
    explicit GravacaoSegura(const QString& Destino);
    /// Drops the temporary file unless it was confirmed.
    ~GravacaoSegura();
    GravacaoSegura(const GravacaoSegura&) = delete;
    GravacaoSegura& operator=(const GravacaoSegura&) = delete;

    /// Writes the whole content to a new temporary file; false on any failure (nothing is left).
    bool Gravar(QByteArrayView dados);
    /// The temporary file, open for reading and writing after a successful Gravar.
    QFile& Arquivo() { return m_temp; }
    /// Moves the temporary file over the destination; false when that fails (the temporary is dropped).
    bool Confirmar();
    /// Drops the temporary file.
    void Descartar();

    /// Removes from Pasta the temporary files that writes killed midway left there (only names of the
    /// form this class gives them; never a folder, never anything else); how many were removed.
    static int RemoverSobras(const QString& Pasta);
    /// Whether Nome is a name this class gives its temporary files.
    static bool NomeTemporario(const QString& Nome);

private:
    QString m_destino;
    QFile m_temp;
};
