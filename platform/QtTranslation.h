#pragma once

class QCoreApplication;

/// Qt's own texts (standard buttons, file dialogs) in Brazilian Portuguese, whatever the system's
/// language: the programs speak Portuguese and translate through language.ini on top of that.
namespace QtTranslation {
/// Installs Qt's qtbase_pt_BR translation; false when it is not installed on this system.
bool Instalar(QCoreApplication& app);
} // namespace QtTranslation
