/*
 * Splits REGEDIT4 text into sections, one per "[...]" header plus one for the lines before the
 * first header, each holding Lines that keep their raw bytes. Only sections whose header names the
 * root or a key under it have their lines parsed into values, by readLine and parseData. Lookups
 * compare key paths and value names without regard to case, and where a name repeats the last line
 * wins. text() writes untouched lines from their raw bytes and formats only added or changed
 * values, in the line end found in the input.
 */
#include "RegistryText.h"

#include <algorithm>
#include <cstring>

namespace {

bool samePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

void skipBlanks(const QByteArray& text, qsizetype& pos)
{
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
}

// Escapes only backslash and double quote, so the bytes a"b are written as "a\"b".
QByteArray quote(const QByteArray& raw)
{
    QByteArray out = "\"";
    for (char c : raw) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// Reads a quoted string at pos (which points at the opening quote); pos ends after the closing quote.
std::optional<QByteArray> unquote(const QByteArray& line, qsizetype& pos)
{
    if (pos >= line.size() || line.at(pos) != '"')
        return std::nullopt;
    QByteArray out;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line.at(pos);
        if (c == '\\' && pos + 1 < line.size()) {
            out += line.at(++pos);
        } else if (c == '"') {
            ++pos;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

QByteArray hexList(const QByteArray& data)
{
    QByteArray out;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i)
            out += ',';
        // Each byte becomes two lower-case hex digits: bytes 0x0A and 0xFF give 0a,ff.
        out += QByteArray::number(static_cast<uchar>(data.at(i)), 16).rightJustified(2, '0');
    }
    return out;
}

std::optional<QByteArray> parseHexList(const QByteArray& text)
{
    QByteArray out;
    const QByteArray t = text.trimmed();
    // Blank text is an empty byte list rather than a failure, so "hex:" alone reads as zero bytes.
    if (t.isEmpty())
        return out;
    for (const QByteArray& part : t.split(',')) {
        bool ok = false;
        const uint b = part.trimmed().toUInt(&ok, 16);
        // One part that is not hex or exceeds 0xFF rejects the whole list: "1,100" and "1,,2" both
        // fail.
        if (!ok || b > 0xFF)
            return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

// A byte below 0x20, such as a line break, could not stand inside a quoted line, so such strings
// are written as hex.
bool needsHex(const QByteArray& text)
{
    for (char c : text)
        if (static_cast<uchar>(c) < 0x20)
            return true;
    return false;
}

bool startsWithWord(const QByteArray& text, const char* word)
{
    // The prefix is compared without regard to case, so "DWORD:" and "Hex:" are accepted too.
    const auto n = qsizetype(strlen(word));
    return text.size() >= n && qstrnicmp(text.constData(), word, n) == 0;
}

// The data after "=", blanks around it already gone.
std::optional<RegistryValue> parseData(const QByteArray& text)
{
    RegistryValue v;
    if (text.startsWith('"')) {
        qsizetype pos = 0;
        auto s = unquote(text, pos);
        skipBlanks(text, pos);
        // Anything but blanks after the closing quote makes the line unreadable.
        if (!s || pos != text.size())
            return std::nullopt;
        v.type = RegSz;
        v.data = *s;
        return v;
    }
    if (startsWithWord(text, "dword:")) {
        bool ok = false;
        // The hex digits after "dword:" are stored as four bytes in the machine's byte order;
        // "dword:0000000a" gives 10, and a number wider than 32 bits fails.
        const quint32 n = text.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        v.type = RegDword;
        v.data = QByteArray(reinterpret_cast<const char*>(&n), 4);
        return v;
    }
    if (startsWithWord(text, "hex:")) {
        auto bytes = parseHexList(text.mid(4));
        if (!bytes)
            return std::nullopt;
        v.type = RegBinary;
        v.data = *bytes;
        return v;
    }
    if (startsWithWord(text, "hex(")) {
        // For "hex(2):41,00" the type is the hex between "hex(" and "):", here 2; a missing "):"
        // or an empty type leaves ok false, so the line stays unread.
        const qsizetype close = text.indexOf("):");
        bool ok = false;
        const quint32 type = close > 4 ? text.mid(4, close - 4).trimmed().toUInt(&ok, 16) : 0;
        auto bytes = ok ? parseHexList(text.mid(close + 2)) : std::nullopt;
        if (!bytes)
            return std::nullopt;
        v.type = type;
        v.data = *bytes;
        // A string in hex form carries its terminating zero, which is dropped here and added back
        // by formatData.
        if (type == RegSz && v.data.endsWith('\0'))
            v.data.chop(1);
        return v;
    }
    return std::nullopt;
}

QByteArray formatData(const RegistryValue& v)
{
    // Each form is one parseData reads back to the same type and bytes: plain strings quoted,
    // four-byte DWORDs as "dword:", binary as "hex:", and anything else, a DWORD of another size
    // included, as "hex(type):".
    if (v.type == RegSz && !needsHex(v.data))
        return quote(v.data);
    if (v.type == RegDword && v.data.size() == 4) {
        quint32 n = 0;
        memcpy(&n, v.data.constData(), 4);
        return "dword:" + QByteArray::number(n, 16).rightJustified(8, '0');
    }
    if (v.type == RegBinary)
        return "hex:" + hexList(v.data);
    const QByteArray data = v.type == RegSz ? v.data + QByteArray(1, '\0') : v.data;
    return "hex(" + QByteArray::number(v.type, 16) + "):" + hexList(data);
}

// Lines end in CR LF, LF or CR alone, as different editors leave them.
QList<QByteArray> splitLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        // Every break ends a line, even an empty one, so "a\n\nb" gives "a", "" and "b"; a break
        // at the very end adds no empty last line.
        lines.append(text.mid(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QByteArray lineEnd(const QByteArray& text)
{
    // The first break in the text sets the style for all output: LF when LF comes first, CR LF
    // when a CR is followed by LF, a lone CR otherwise, and LF when there is no break at all.
    const qsizetype i = text.indexOf('\r'), j = text.indexOf('\n');
    if (i < 0 && j < 0)
        return "\n";
    if (i < 0 || (j >= 0 && j < i))
        return "\n";
    return i + 1 < text.size() && text.at(i + 1) == '\n' ? QByteArray("\r\n") : QByteArray("\r");
}

} // namespace

RegistryText::RegistryText(const QByteArray& text, QString rootName) : m_root(std::move(rootName)), m_eol(lineEnd(text))
{
    const QList<QByteArray> lines = splitLines(text);
    // The first section, with no header and no path, holds whatever precedes the first header,
    // such as the REGEDIT4 signature.
    m_sections.append(Section{});
    if (lines.isEmpty())
        m_sections.last().lines.append(Line{{"REGEDIT4"}});
    for (qsizetype i = 0; i < lines.size();) {
        const QByteArray t = lines.at(i).trimmed();
        if (t.startsWith('[')) {
            m_sections.append(Section{lines.at(i), headerPath(t), {}});
            ++i;
            continue;
        }
        // Lines under no key, or under a header that could not be read, are kept as they are,
        // without parsing.
        if (!m_sections.last().path) {
            m_sections.last().lines.append(Line{{lines.at(i)}});
            ++i;
            continue;
        }
        // readLine advances i itself, past any continuation lines it takes in.
        m_sections.last().lines.append(readLine(lines, i));
    }
}

std::optional<QString> RegistryText::headerPath(const QByteArray& trimmed) const
{
    // Without its "]" a header names no key, and the lines below it belong to no key either.
    if (!trimmed.endsWith(']'))
        return std::nullopt;
    const QString full = QString::fromUtf8(trimmed.mid(1, trimmed.size() - 2).trimmed());
    // The root's own header maps to the empty path; a header for any other root gives nothing, so
    // its section is kept but not read.
    if (samePath(full, m_root))
        return QString();
    if (!full.startsWith(m_root + QLatin1Char('\\'), Qt::CaseInsensitive))
        return std::nullopt;
    // A path that normalize rejects leaves its section unread as well.
    return RegistryView::normalize(full.mid(m_root.size() + 1));
}

RegistryText::Line RegistryText::readLine(const QList<QByteArray>& lines, qsizetype& i) const
{
    Line line{{lines.at(i)}};
    QByteArray t = lines.at(i++).trimmed();
    if (t.isEmpty() || t.startsWith(';'))
        return line;
    qsizetype pos = 0;
    QString name;
    // @ names the default value, which is stored with an empty name.
    if (t.startsWith('@')) {
        pos = 1;
    } else {
        const auto n = unquote(t, pos);
        if (!n)
            return line;
        name = QString::fromUtf8(*n);
    }
    skipBlanks(t, pos);
    if (pos >= t.size() || t.at(pos) != '=')
        return line;
    ++pos;
    skipBlanks(t, pos);
    QByteArray data = t.mid(pos);
    // Long hex data goes on over lines that end in "\"; a header or a blank line ends it anyway.
    if (startsWithWord(data, "hex")) {
        // Each continuation line joins raw, so the whole entry is written back unchanged; its
        // trailing backslash is dropped before the next piece is joined, so "hex:01,\" followed by
        // "02" gives "hex:01,02".
        while (data.endsWith('\\') && i < lines.size()) {
            const QByteArray next = lines.at(i).trimmed();
            if (next.isEmpty() || next.startsWith('['))
                break;
            line.raw.append(lines.at(i++));
            data.chop(1);
            data += next;
        }
    }
    const auto value = parseData(data);
    // Data that does not parse stays a plain line with isValue false: neither read nor lost.
    if (!value)
        return line;
    line.isValue = true;
    line.name = name;
    line.value = *value;
    return line;
}

QStringList RegistryText::keys() const
{
    QStringList out;
    for (const Section& s : m_sections) {
        if (!s.path)
            continue;
        // Duplicates are found without regard to case, and the spelling of the first header is
        // kept.
        bool seen = false;
        for (const QString& k : out)
            seen = seen || samePath(k, *s.path);
        if (!seen)
            out.append(*s.path);
    }
    return out;
}

bool RegistryText::hasKey(const QString& path) const
{
    for (const Section& s : m_sections)
        if (s.path && samePath(*s.path, path))
            return true;
    return false;
}

QList<std::pair<QString, RegistryValue>> RegistryText::values(const QString& path) const
{
    QList<std::pair<QString, RegistryValue>> out;
    for (const Section& s : m_sections) {
        if (!s.path || !samePath(*s.path, path))
            continue;
        for (const Line& l : s.lines) {
            if (!l.isValue)
                continue;
            // A repeated name, in any case, overwrites the earlier value but keeps its first
            // position and spelling.
            auto it = std::find_if(out.begin(), out.end(), [&](const auto& v) { return samePath(v.first, l.name); });
            if (it != out.end())
                it->second = l.value;
            else
                out.append({l.name, l.value});
        }
    }
    return out;
}

std::optional<RegistryValue> RegistryText::value(const QString& path, const QString& name) const
{
    std::optional<RegistryValue> found;
    for (const Section& s : m_sections) {
        if (!s.path || !samePath(*s.path, path))
            continue;
        for (const Line& l : s.lines)
            if (l.isValue && samePath(l.name, name))
                found = l.value;
    }
    return found;
}

void RegistryText::addKey(const QString& path)
{
    // A blank line before each header, as the registry editor writes them.
    QList<Line>& last = m_sections.last().lines;
    const bool blankBefore = !last.isEmpty() && last.last().blank();
    // A blank line goes in unless the last section already ends in one, or unless it is the
    // header-less first section with no lines yet.
    if (!blankBefore && (!last.isEmpty() || !m_sections.last().header.isEmpty()))
        last.append(Line{{QByteArray()}});
    QByteArray header = '[' + m_root.toUtf8();
    if (!path.isEmpty())
        header += '\\' + path.toUtf8();
    // The header joins the root name to the path as passed, so Soft\App becomes
    // [HKEY_CURRENT_USER\Soft\App] for that root.
    m_sections.append(Section{header + ']', path, {}});
}

bool RegistryText::setValue(const QString& path, const QString& name, const RegistryValue& value)
{
    Section* key = nullptr;
    Line* current = nullptr;
    for (Section& s : m_sections) {
        if (!s.path || !samePath(*s.path, path))
            continue;
        // With several sections for one key, key ends as the last of them, where a new value goes;
        // current is the last line for the name across all of them.
        key = &s;
        for (Line& l : s.lines)
            if (l.isValue && samePath(l.name, name))
                current = &l;
    }
    if (!key)
        return false;
    if (current) {
        // An equal value leaves raw as it was, so the line keeps its own spelling; a different one
        // clears raw so that text() formats it anew.
        if (current->value.type != value.type || current->value.data != value.data) {
            current->value = value;
            current->raw.clear();
        }
        return true;
    }
    // After the key's last line that is not blank, so the blank line before the next header stays.
    qsizetype at = key->lines.size();
    while (at > 0 && key->lines.at(at - 1).blank())
        --at;
    // A line left ending in "\" (hex data cut short) would take a value added right after it as its
    // continuation on the next read; a blank line between them keeps the value apart.
    if (at > 0 && !key->lines.at(at - 1).raw.isEmpty() && key->lines.at(at - 1).raw.last().trimmed().endsWith('\\'))
        key->lines.insert(at++, Line{{QByteArray()}});
    // The new line has no raw bytes, so text() formats it from name and value.
    key->lines.insert(at, Line{{}, true, name, value});
    return true;
}

bool RegistryText::removeKey(const QString& path)
{
    // Every section of the path goes, but sections of its subkeys stay; RegistryHive::deleteKey
    // refuses a key that still has any.
    return m_sections.removeIf([&](const Section& s) { return s.path && samePath(*s.path, path); }) > 0;
}

QByteArray RegistryText::text() const
{
    QByteArray out;
    for (const Section& s : m_sections) {
        if (!s.header.isEmpty())
            out += s.header + m_eol;
        for (const Line& l : s.lines) {
            // Unchanged lines, continuation lines included, are written back byte for byte, with
            // only their line ends made m_eol.
            if (!l.raw.isEmpty()) {
                for (const QByteArray& r : l.raw)
                    out += r + m_eol;
                continue;
            }
            // An empty name is written as @, the form readLine reads as the default value.
            out += (l.name.isEmpty() ? QByteArray("@") : quote(l.name.toUtf8())) + '=' + formatData(l.value) + m_eol;
        }
    }
    return out;
}
