#include "TitleFile.h"

#include "protocol/Bytes.h"
#include "protocol/Cp936.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

constexpr std::size_t kMaxTitleBytes = 2047;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsUtf8WithMultiByteSequence(std::string_view bytes)
{
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

// At most limit bytes, never ending inside a character.
std::string CutUtf8(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) return std::string(text);
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

// Only blanks, tabs and line-end CRs: other control bytes belong to the value.
std::string_view TrimBlanks(std::string_view text)
{
    return protocol::TrimBytes(text, [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// ASCII letters only: names in title.txt are plain "title" and "cap".
bool SameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view content, std::string_view section, std::string_view key)
{
    bool inSection = false;
    while (!content.empty()) {
        const std::size_t end = std::min(content.find('\n'), content.size());
        const std::string_view line = TrimBlanks(content.substr(0, end));
        content.remove_prefix(std::min(end + 1, content.size()));

        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::string_view name = line.substr(1, line.find(']') - 1);
            inSection = SameName(TrimBlanks(name), section);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos && SameName(TrimBlanks(line.substr(0, equals)), key))
            return std::string(Unquote(TrimBlanks(line.substr(equals + 1))));
    }
    return std::nullopt;
}

std::string ReadTitleFile(const std::string& exeFolder)
{
    std::ifstream file(exeFolder + "title.txt", std::ios::binary);
    std::string content(std::istreambuf_iterator<char>(file), {});
    // A Linux editor saves UTF-8, sometimes after a byte-order mark; a file
    // of code page 936 with Chinese in it is hardly ever valid UTF-8.
    const bool withMark = content.starts_with(kUtf8Mark);
    if (withMark) content.erase(0, kUtf8Mark.size());
    const bool utf8 = withMark || IsUtf8WithMultiByteSequence(content);
    const std::optional<std::string> title = IniValue(content, "title", "cap");
    if (!title) return "Velmora";
    // Behind a mark, bytes that are no UTF-8 show as U+FFFD rather than
    // reaching the caption as they are.
    if (utf8) return CutUtf8(QString::fromUtf8(title->data(), static_cast<qsizetype>(title->size())).toStdString(), kMaxTitleBytes);
    return protocol::Cp936ToUtf8(std::string_view(*title).substr(0, kMaxTitleBytes));
}
