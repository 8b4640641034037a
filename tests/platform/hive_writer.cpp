// Writes COUNT text values named PREFIX0.. into the hive at PATH, one call each, as a program would.
#include <QCoreApplication>

#include <cstdio>

#include "RegistryHive.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    RegistryHive hive(QString::fromLocal8Bit(argv[1]), QStringLiteral("HKEY_CURRENT_USER"));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int count = atoi(argv[3]);
    if (!hive.createKey(QStringLiteral("Software\\Roms\\Vartonex")))
        return 1;
    for (int i = 0; i < count; ++i) {
        const QByteArray text = QByteArray("valor ") + QByteArray::number(i) + QByteArray(200, 'x');
        if (!hive.setValue(QStringLiteral("Software\\Roms\\Vartonex"), prefix + QString::number(i), {RegSz, text}))
            return 1;
    }
    return 0;
}
