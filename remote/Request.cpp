#include "Request.h"

#include "protocol/Bytes.h"
#include "protocol/Commands.h"

#include <algorithm>
#include <vector>

namespace remote {
namespace {

// The largest matrix the switchers have; channels above it are never sent.
constexpr int kMaxChannel = 128;

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (text.size() - i < static_cast<std::size_t>(length)) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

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
    return field.size() == upperWord.size() &&
           std::equal(field.begin(), field.end(), upperWord.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
}

// A channel of 1 to limit written in ASCII digits (leading zeros allowed, as
// the switcher writes them).
std::optional<int> Channel(std::string_view field, int limit)
{
    if (field.empty() || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    while (field.size() > 1 && field.front() == '0') field.remove_prefix(1);
    if (field.size() > 3) return std::nullopt;
    int value = 0;
    for (const char digit : field) value = value * 10 + (digit - '0');
    if (value < 1 || value > std::min(limit, kMaxChannel)) return std::nullopt;
    return value;
}

Refusal BadChannel(std::string_view which, int limit)
{
    limit = std::min(limit, kMaxChannel);
    if (limit < 1) return {"no " + std::string(which) + "s configured"};
    return {std::string(which) + " must be 1 to " + std::to_string(limit)};
}

std::optional<char> ModeLetter(std::string_view field)
{
    if (SameWord(field, "AV")) return 'M';
    if (SameWord(field, "V")) return 'V';
    if (SameWord(field, "A")) return 'A';
    return std::nullopt;
}

std::variant<Request, Refusal> Route(const std::vector<std::string_view>& fields, const MatrixSize& size)
{
    if (fields.size() < 3 || fields.size() > 4) return Refusal{"usage: ROUTE <in> <out> [AV|V|A]"};
    const auto input = Channel(fields[1], size.inputs);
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

}  // namespace

LineScan ScanLine(std::string_view received)
{
    const std::string_view head = received.substr(0, kMaxLineBytes + 2);
    const std::size_t lf = head.find('\n');
    if (lf == std::string_view::npos) {
        // A CR may still stand before the LF to come; anything more is too long.
        return {head.size() > kMaxLineBytes + 1 ? LineScan::Kind::TooLong : LineScan::Kind::Incomplete, 0, {}};
    }
    std::string_view line = head.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) return {LineScan::Kind::TooLong, 0, {}};
    return {LineScan::Kind::Complete, lf + 1, line};
}

std::variant<Request, Refusal> ParseRequest(std::string_view line, const MatrixSize& size)
{
    if (line.size() > kMaxLineBytes) return Refusal{"line too long"};
    if (std::any_of(line.begin(), line.end(), [](char c) { return c != '\t' && IsControl(static_cast<unsigned char>(c)); }))
        return Refusal{"control character"};
    if (!IsUtf8(line)) return Refusal{"not UTF-8"};
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.empty()) return Refusal{"empty request"};
    const std::string_view keyword = fields.front();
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
    if (SameWord(keyword, "AUTH")) {
        if (fields.size() != 2) return Refusal{"usage: AUTH <token>"};
        return AuthRequest{std::string(fields[1])};
    }
    return Refusal{"unknown request"};
}

std::optional<std::string> LineCommand(const Request& request)
{
    // The buttons count channels from the selector's index, 0 for the first.
    if (const auto* route = std::get_if<RouteRequest>(&request))
        return protocol::Route(route->input - 1, route->modeLetter, route->output - 1);
    if (const auto* all = std::get_if<RouteToAllRequest>(&request)) return protocol::RouteToAll(all->input - 1);
    if (std::holds_alternative<QueryRequest>(request)) return protocol::QueryStatus();
    return std::nullopt;
}

std::string OneLine(std::string_view text)
{
    std::string line(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); }, ' ');
    return line;
}

}  // namespace remote
