#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "MachineRegistry.h"
#include "RegistryHive.h"
#include "ScriptedMessageBoxes.h"
#include "TempDir.h"
#include "cls_REG.h"
#include "config/Programa.h"

/// The user's hive, refusing to store the values named in Recusar.
class HiveRecusando final : public RegistryView {
public:
    explicit HiveRecusando(const QString& arquivo) : m_hive(arquivo, QStringLiteral("HKEY_CURRENT_USER")) {}
    QSet<QString> Recusar;

    bool openKey(const QString& p, quint32 a) const override { return m_hive.openKey(p, a); }
    bool createKey(const QString& p) override { return m_hive.createKey(p); }
    std::optional<RegistryValue> queryValue(const QString& p, const QString& n) const override
    {
        return m_hive.queryValue(p, n);
    }
    bool setValue(const QString& p, const QString& n, const RegistryValue& v) override
    {
        return !Recusar.contains(n) && m_hive.setValue(p, n, v);
    }
    bool deleteKey(const QString& p) override { return m_hive.deleteKey(p); }

private:
    RegistryHive m_hive;
};

/// A temporary program folder for vartosetup: its settings, a processor clock given by a test (0: none),
/// scripted message boxes, a recorded pause and a chosen amount of memory.
class Instalacao final {
public:
    explicit Instalacao(int mhz, quint64 memoria = 256ull * 1048576)
    {
        const QString freq = mhz > 0 ? dir.write("maquina/max", QByteArray::number(mhz * 1000)) : dir.file("nada");
        hive = std::make_shared<HiveRecusando>(dir.file("user.reg"));
        programa = std::make_unique<setup::Programa>(
            caixas, cls_REG(Registry(hive, std::make_shared<MachineRegistry>(freq, dir.file("nada")))));
        QDir().mkpath(dir.path() + QStringLiteral("programa"));
        programa->PastaPrograma = dir.path() + QStringLiteral("programa");
        programa->NomePrograma = QStringLiteral("vartosetup");
        programa->Argumentos = QStringLiteral("-fast");
        programa->Dormir = [this](int ms) { pausas.append(ms); };
        programa->MemoriaTotal = [memoria] { return memoria; };
    }

    /// Writes a file into the program folder.
    void Arquivo(const QString& nome, const QByteArray& bytes) { dir.write("programa/" + nome, bytes); }
    /// The shipped packed file, placed beside the program.
    void Pacote() { Arquivo(QStringLiteral("vartosetup.dat"), PacoteEnviado()); }
    /// Both emulator builds, so any clock finds its own.
    void Emuladores()
    {
        for (const char* n : {"CWSDPMI.EXE", "ZSNES.EXE", "zsnesw.exe"})
            Arquivo(QLatin1String(n), "MZ");
    }
    QByteArray Ler(const QString& nome) const { return dir.read("programa/" + nome); }
    bool Existe(const QString& nome) const { return QFile::exists(dir.file("programa/" + nome)); }
    QString Valor(const QString& nome) const { return programa->Reg.Texto(nome); }

    static QByteArray PacoteEnviado()
    {
        QFile f(QStringLiteral(VARTOSETUP_DAT));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempDir dir;
    ScriptedMessageBoxes caixas;
    std::shared_ptr<HiveRecusando> hive;
    std::unique_ptr<setup::Programa> programa;
    QList<int> pausas;
};

/// Runs acao on the first modal window that comes up (the event loop is polled until one does).
inline void QuandoModal(std::function<void(QWidget*)> acao)
{
    auto* espera = new QTimer;
    espera->setInterval(10);
    QObject::connect(espera, &QTimer::timeout, [espera, acao] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            espera->stop();
            espera->deleteLater();
            acao(w);
        }
    });
    espera->start();
}
