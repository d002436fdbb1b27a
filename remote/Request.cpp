/*
 * Turns received bytes into protocol requests and request data into switcher commands. ScanLine
 * cuts one line out of the bytes, ending it at CR, LF or CRLF. ParseRequest checks the line's
 * size, control bytes and UTF-8, splits it on blanks and matches the keyword in any case, checking
 * channels against the configured counts capped by kMaxChannel. LooksLikeHttp lets a caller tell a
 * web client from a protocol client, and OneLine makes any text fit to send back as a single line.
 */
#include "Request.h"

#include "protocol/Bytes.h"
#include "protocol/Commands.h"
#include "protocol/LineBreaks.h"

#include <algorithm>
#include <vector>

namespace remote {
namespace {

// The largest matrix the switchers have; channels above it are never sent.
constexpr int kMaxChannel = 128;

// Only space and tab separate fields; any other control byte is refused by ParseRequest.
bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// C0 bytes and DEL; bytes from 0x80 up are left to the UTF-8 check.
bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The length of the well-formed UTF-8 character that text starts with; 0
// when it starts with none: a stray continuation byte, an overlong form, a
// surrogate, something above U+10FFFF or a character cut short.
std::size_t Utf8Length(std::string_view text)
{
    // text must not be empty; byte(1) and later bytes are read only after the size check below.
    const auto byte = [text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;  // the second byte's range
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // below: U+0800 written long
        if (lead == 0xED) high = 0x9F;  // above: surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // below: U+10000 written long
        if (lead == 0xF4) high = 0x8F;  // above: beyond U+10FFFF
    } else {
        // Reached for a continuation byte 0x80 to 0xBF used as a lead, for C0 and C1, which can
        // only start overlong forms, and for F5 upward.
        return 0;
    }
    // E0 9F 80 is refused, since 9F is below the raised low of A0; E0 A0 80, which is U+0800,
    // passes.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
    return length;
}

// An empty text counts as UTF-8.
bool IsUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = Utf8Length(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

// The code point of one well-formed UTF-8 character (see Utf8Length).
char32_t CodePoint(std::string_view character)
{
    static constexpr unsigned char kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    // E4 B8 AD gives (0x04 << 12) | (0x38 << 6) | 0x2D, which is U+4E2D.
    char32_t c = static_cast<unsigned char>(character[0]) & kLeadBits[character.size() - 1];
    for (std::size_t k = 1; k < character.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
    return c;
}

// Blank runs separate fields, so leading, trailing or repeated blanks give no empty fields. The
// fields are views into line, which must outlive them.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const std::size_t begin = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        if (at > begin) fields.push_back(line.substr(begin, at - begin));
    }
    return fields;
}

bool SameWord(std::string_view field, std::string_view upperWord)
{
    // Only the field is folded, and only ASCII letters, so upperWord must be given in upper case:
    // "Route" matches "ROUTE".
    return field.size() == upperWord.size() &&
           std::equal(field.begin(), field.end(), upperWord.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
}

// A channel of 1 to limit written in ASCII digits (leading zeros allowed, as
// the switcher writes them).
std::optional<int> Channel(std::string_view field, int limit)
{
    // Digits only: a sign, a blank or an empty field is refused.
    if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    while (field.size() > 1 && field.front() == '0') field.remove_prefix(1);
    // More than three digits is above kMaxChannel in any case, and the cap keeps value from
    // overflowing.
    if (field.size() > 3) return std::nullopt;
    int value = 0;
    for (const char digit : field) value = value * 10 + (digit - '0');
    // The bound is the smaller of the configured count and kMaxChannel; a count of 0 refuses every
    // channel.
    if (value < 1 || value > std::min(limit, kMaxChannel)) return std::nullopt;
    return value;
}

Refusal BadChannel(std::string_view which, int limit)
{
    // The same bound as Channel, so the message gives the range actually accepted: a count of 200
    // gives "input must be 1 to 128".
    limit = std::min(limit, kMaxChannel);
    if (limit < 1) return {"no " + std::string(which) + "s configured"};
    return {std::string(which) + " must be 1 to " + std::to_string(limit)};
}

std::optional<char> ModeLetter(std::string_view field)
{
    // AV gives M, the same letter as a ROUTE without a mode.
    if (SameWord(field, "AV")) return 'M';
    if (SameWord(field, "V")) return 'V';
    if (SameWord(field, "A")) return 'A';
    return std::nullopt;
}

std::variant<Request, Refusal> Route(const std::vector<std::string_view>& fields, const MatrixSize& size)
{
    // fields[0] is the keyword, so three or four fields mean input, output and an optional mode.
    if (fields.size() < 3 || fields.size() > 4) return Refusal{"usage: ROUTE <in> <out> [AV|V|A]"};
    const auto input = Channel(fields[1], size.inputs);
    // The input is checked first, so it is the one reported when both are bad.
    if (!input) return BadChannel("input", size.inputs);
    const auto output = Channel(fields[2], size.outputs);
    if (!output) return BadChannel("output", size.outputs);
    char mode = 'M';
    if (fields.size() == 4) {
        const auto letter = ModeLetter(fields[3]);
        if (!letter) return Refusal{"mode must be AV, V or A"};
        mode = *letter;
    }
    return RouteRequest{*input, *output, mode};
}

// A token character of HTTP's grammar: what a method or a header name is made of.
bool IsHttpTokenChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

bool LooksLikeHttp(std::string_view line)
{
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) return false;
    // A header: its name, then a colon at once.
    const std::size_t colon = line.find(':');
    // The colon must not be the first byte, and every byte before it must be a token character:
    // "Host: x" matches, while "SCENE a:b" does not, because of the blank before the colon.
    if (colon > 0 && colon != std::string_view::npos &&
        std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), IsHttpTokenChar))
        return true;
    // A request line: a method of the HTTP standards (upper case, as browsers
    // write it) or any line ending in a protocol version.
    static constexpr std::string_view kMethods[] = {"GET",     "POST",    "PUT",   "HEAD", "DELETE",
                                                    "OPTIONS", "CONNECT", "TRACE", "PATCH"};
    // Compared as written, without case folding.
    if (std::find(std::begin(kMethods), std::end(kMethods), fields.front()) != std::end(kMethods)) return true;
    // A scene whose name is a single word followed by a field starting with HTTP/ is still taken
    // as a request.
    return fields.size() == 3 && fields.back().starts_with("HTTP/") && !SameWord(fields.front(), "SCENE");
}

// lfMayFollow: the line before ended in a CR that was the last byte received, so an LF now
// starting the bytes belongs to it and is skipped.
LineScan ScanLine(std::string_view received, bool lfMayFollow)
{
    const std::size_t skipped = lfMayFollow && received.starts_with('\n') ? 1 : 0;
    const std::string_view rest = received.substr(skipped);
    // Only kMaxLineBytes + 1 bytes are searched, so a line with no end is TooLong as soon as more
    // than the limit has come.
    const std::string_view head = rest.substr(0, kMaxLineBytes + 1);
    const std::size_t end = head.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return {head.size() > kMaxLineBytes ? LineScan::Kind::TooLong : LineScan::Kind::Incomplete, 0, {}, false};
    std::size_t consumed = skipped + end + 1;
    bool crLast = false;
    if (head[end] == '\r') {
        // A CR that ends what has come so far is answered at once; its LF
        // may still be on the way.
        crLast = end + 1 == rest.size();
        // "ID\r\nX" gives end 2, consumed 4, the line "ID" and crLast false; "ID\r" alone gives
        // consumed 3 and crLast true.
        if (!crLast && rest[end + 1] == '\n') ++consumed;
    }
    return {LineScan::Kind::Complete, consumed, head.substr(0, end), crLast};
}

std::variant<Request, Refusal> ParseRequest(std::string_view line, const MatrixSize& size)
{
    // Checked here as well, whatever cut the line.
    if (line.size() > kMaxLineBytes) return Refusal{"line too long"};
    // Tab is the only control byte let through, since it separates fields.
    if (std::any_of(line.begin(), line.end(), [](char c) { return c != '\t' && IsControl(static_cast<unsigned char>(c)); }))
        return Refusal{"control character"};
    // Reached only once no control byte is left, so this refusal is about bytes from 0x80 up.
    if (!IsUtf8(line)) return Refusal{"not UTF-8"};
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) return Refusal{"empty request"};
    const std::string_view keyword = fields.front();
    // For keywords without arguments: any extra field gives the usage refusal.
    const auto alone = [&](Request request, std::string_view usage) -> std::variant<Request, Refusal> {
        if (fields.size() != 1) return Refusal{"usage: " + std::string(usage)};
        return request;
    };

    if (SameWord(keyword, "ROUTE")) return Route(fields, size);
    if (SameWord(keyword, "ALL")) {
        if (fields.size() != 2) return Refusal{"usage: ALL <in>"};
        const auto input = Channel(fields[1], size.inputs);
        if (!input) return BadChannel("input", size.inputs);
        return RouteToAllRequest{*input};
    }
    if (SameWord(keyword, "QUERY")) return alone(QueryRequest{}, "QUERY");
    if (SameWord(keyword, "ID")) return alone(IdRequest{}, "ID");
    if (SameWord(keyword, "STATE")) return alone(StateRequest{}, "STATE");
    if (SameWord(keyword, "NAMES")) {
        if (fields.size() == 2 && SameWord(fields[1], "IN")) return NamesRequest{false};
        if (fields.size() == 2 && SameWord(fields[1], "OUT")) return NamesRequest{true};
        return Refusal{"usage: NAMES IN|OUT"};
    }
    if (SameWord(keyword, "SCENE")) {
        // The name is the rest of the line: it may hold blanks.
        const std::size_t after = static_cast<std::size_t>(keyword.data() + keyword.size() - line.data());
        const std::string_view name = protocol::TrimBytes(line.substr(after), IsBlank);
        if (name.empty()) return Refusal{"usage: SCENE <name>"};
        return SceneRequest{std::string(name)};
    }
    if (SameWord(keyword, "ROUTES")) return alone(RoutesRequest{}, "ROUTES");
    if (SameWord(keyword, "WATCH")) return alone(WatchRequest{}, "WATCH");
    if (SameWord(keyword, "LOCK") || SameWord(keyword, "UNLOCK")) {
        const bool lock = SameWord(keyword, "LOCK");
        // LOCK and UNLOCK share one parse and differ only in the flag.
        if (fields.size() != 2) return Refusal{lock ? "usage: LOCK <out>" : "usage: UNLOCK <out>"};
        const auto output = Channel(fields[1], size.outputs);
        if (!output) return BadChannel("output", size.outputs);
        return LockRequest{*output, lock};
    }
    if (SameWord(keyword, "AUTH")) {
        // The token is one field, so a token holding blanks gets the usage refusal.
        if (fields.size() != 2) return Refusal{"usage: AUTH <token>"};
        return AuthRequest{std::string(fields[1])};
    }
    return Refusal{"unknown request"};
}

// Only ROUTE, ALL and QUERY have a command line; every other request gives nullopt. ROUTE 3 5 V
// becomes protocol::Route(2, 'V', 4).
std::optional<std::string> LineCommand(const Request& request)
{
    // The buttons count channels from the selector's index, 0 for the first.
    if (const auto* route = std::get_if<RouteRequest>(&request))
        return protocol::Route(route->input - 1, route->modeLetter, route->output - 1);
    if (const auto* all = std::get_if<RouteToAllRequest>(&request)) return protocol::RouteToAll(all->input - 1);
    if (std::holds_alternative<QueryRequest>(request)) return protocol::QueryStatus();
    return std::nullopt;
}

// Each byte that does not start a well-formed character becomes U+FFFD on its own; each character
// for which BreaksLine holds becomes a space.
std::string OneLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = Utf8Length(text);
        // At least one byte is taken each time, so a bad byte moves the loop on instead of
        // stalling it.
        const std::string_view character = text.substr(0, std::max<std::size_t>(length, 1));
        if (length == 0) line += "\xEF\xBF\xBD";  // U+FFFD for the byte
        else if (protocol::BreaksLine(CodePoint(character))) line += ' ';
        else line += character;
        text.remove_prefix(character.size());
    }
    return line;
}

}  // namespace remote
