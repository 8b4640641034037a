/*
 * Turns an errno value into a Portuguese reason, and finds why a path can't be read. MotivoSistema
 * uses the C library's own message when LC_MESSAGES is Portuguese and that message differs from
 * the untranslated C-locale one; otherwise it falls back to NossasPalavras. MotivoIlegivel probes
 * the path with lstat, then stat, then an actual opendir or open, and returns the first reason it
 * finds. It returns an empty string when the path can be read as asked.
 */
#include "MotivoSistema.h"

#include <QFile>

#include <cerrno>
#include <clocale>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace servidor {

namespace {

// Ours, for a system that does not speak Portuguese.
QString NossasPalavras(int erro)
{
    switch (erro) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case ENOENT:
        return QStringLiteral("não existe");
    case ELOOP:
        return QStringLiteral("links demais em sequência (um link aponta para si mesmo?)");
    case EISDIR:
        return QStringLiteral("é uma pasta");
    case ENOTDIR:
        return QStringLiteral("não é uma pasta");
    case EIO:
        return QStringLiteral("erro de leitura no disco");
    case ENAMETOOLONG:
        return QStringLiteral("nome longo demais");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("arquivos abertos demais");
    case ENOMEM:
        return QStringLiteral("memória insuficiente");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("o dispositivo não responde");
    default:
        // Codes without words of their own keep their number, so the cause can still be looked up.
        return QStringLiteral("erro %1 do sistema").arg(erro);
    }
}

} // namespace

QString MotivoSistema(int erro)
{
    // A null locale argument only queries the current setting, such as "pt_BR.UTF-8", and does not
    // change it.
    const char* mensagens = std::setlocale(LC_MESSAGES, nullptr);
    if (mensagens && std::strncmp(mensagens, "pt", 2) == 0) {
        // The library's text in the user's locale, unless it has no translation and falls back to
        // its English one.
        const QString local = QString::fromLocal8Bit(std::strerror(erro));
        QString ingles;
        // The same message in the C locale is the untranslated text; when the user's text equals
        // it, no translation is installed.
        if (const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0))) {
            ingles = QString::fromLocal8Bit(::strerror_l(erro, c));
            ::freelocale(c);
        }
        if (!local.isEmpty() && local != ingles)
            return local.left(1).toLower() + local.mid(1);
    }
    return NossasPalavras(erro);
}

QString MotivoIlegivel(const QString& caminho, bool pasta)
{
    const QByteArray nativo = QFile::encodeName(caminho);
    struct stat proprio {};
    // lstat looks at the entry itself, so a link pointing at nothing still passes this step.
    if (::lstat(nativo.constData(), &proprio) != 0)
        return MotivoSistema(errno);
    struct stat alvo {};
    if (::stat(nativo.constData(), &alvo) != 0) {
        const int erro = errno;
        // stat follows links, so ENOENT on a link whose own entry exists means the link's target
        // is missing.
        if (S_ISLNK(proprio.st_mode) && erro == ENOENT)
            return QStringLiteral("link quebrado: aponta para \"%1\", que não existe").arg(QFile::symLinkTarget(caminho));
        return MotivoSistema(erro);
    }
    if (pasta && !S_ISDIR(alvo.st_mode))
        return QStringLiteral("não é uma pasta");
    if (!pasta && S_ISDIR(alvo.st_mode))
        return QStringLiteral("é uma pasta, não um arquivo");
    if (!pasta && !S_ISREG(alvo.st_mode))
        return QStringLiteral("não é um arquivo comum");
    if (pasta) {
        DIR* d = ::opendir(nativo.constData());
        if (!d)
            return MotivoSistema(errno);
        ::closedir(d);
        return QString();
    }
    const int fd = ::open(nativo.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return MotivoSistema(errno);
    ::close(fd);
    return QString();
}

} // namespace servidor
