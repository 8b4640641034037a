#pragma once

#include <QString>

#include <memory>

/// The game database "vartonex.dat" in the program folder: records "|DOSNAME=Nome|" in Windows-1252,
/// appended only. Lookups search the buffer read by the last Carregar/Carregar2/Atualizar.
class cls_DAT final {
public:
    /// PastaPrograma ends in a folder separator ("\" or "/").
    explicit cls_DAT(QString PastaPrograma);
    ~cls_DAT();
    cls_DAT(const cls_DAT&) = delete;
    cls_DAT& operator=(const cls_DAT&) = delete;

    /// Re-reads the file (opening it as Carregar when it is not open).
    void Atualizar();
    /// Opens for reading and writing (creating the file) when not open, then reads it whole.
    void Carregar();
    /// As Carregar, read-only; a missing file stays missing and every lookup finds nothing.
    void Carregar2();
    /// Clears the buffer and closes the file.
    void Fechar();
    /// The title recorded for a short name (any case), or DOSName itself; eVTX tells whether one was found.
    QString DefineNome(const QString& DOSName, bool* eVTX = nullptr) const;
    /// The short name (upper case) recorded for an exact title, or Nome itself.
    QString DefineDOSName(const QString& Nome) const;
    /// Appends the record unless the buffer already holds exactly it.
    void RegistrarRom(const QString& Nome, const QString& DOSName);
    /// A short name as records store it: each letter upper-cased where its upper case is in Windows-1252
    /// (so "ß" and "µ" stay as they are, as the ANSI upper-casing of Windows leaves them).
    static QString Maiusculas(const QString& DOSName);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
