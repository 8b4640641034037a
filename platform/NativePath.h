#pragma once

#include <QString>

/// Paths are built with "\" as the folder separator; this turns one into the platform's form.
QString NativePath(const QString& path);
