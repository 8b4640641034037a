#pragma once

#include <QString>

/// True when Nome, with an extension appended, names a file inside the folder it is put in: not empty,
/// no folder separator, no drive prefix, no control character (NUL included), not "." or "..".
bool NomeSeguro(const QString& Nome);
