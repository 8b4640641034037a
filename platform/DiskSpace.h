#pragma once

#include <QString>

/// Free space of the file system that holds a path. Windows ask this service; tests install a fake.
class DiskSpace {
public:
    virtual ~DiskSpace() = default;
    /// Bytes the user may still write there; -1 when the file system cannot be asked.
    virtual qint64 Livres(const QString& caminho) const = 0;
};

/// The running system's answer, through QStorageInfo.
class SystemDiskSpace final : public DiskSpace {
public:
    qint64 Livres(const QString& caminho) const override;
};
