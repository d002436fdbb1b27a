// Reply preparation, classification and status cutting on any received burst.

#include "FuzzCheck.h"

#include "protocol/Replies.h"

#include <string>
#include <string_view>

using namespace protocol;

// Checks the reply helpers on any received burst, each step taking the prepared text.
// PrepareReplyText must give a piece of the burst's first kReplyWindow bytes, with no byte at or
// below 0x20 at either end, and must leave its own output unchanged. ClassifyReply must say
// IdReply exactly when "MSWID" occurs, and StatusReply exactly when it does not but "->", ":" and
// ";" all do. MatrixIdOf must give the up to two characters from offset 5, so a 6-byte text gives
// one. StatusLines must cut between the two characters of each ";A": "A1->V2:A2;A3->V1:A1;" gives
// two lines that join back to the text, and an empty text gives one empty line.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    const std::string text = PrepareReplyText(received);

    // A trimmed piece of the first 800 bytes.
    FUZZ_CHECK(text.size() <= kReplyWindow);
    FUZZ_CHECK(received.substr(0, kReplyWindow).find(text) != std::string_view::npos);
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    FUZZ_CHECK(text.empty() || (!blank(text.front()) && !blank(text.back())));
    FUZZ_CHECK(PrepareReplyText(text) == text);

    const ReplyKind kind = ClassifyReply(text);
    const auto holds = [&](std::string_view part) { return text.find(part) != std::string::npos; };
    FUZZ_CHECK((kind == ReplyKind::IdReply) == holds("MSWID"));
    FUZZ_CHECK((kind == ReplyKind::StatusReply) == (!holds("MSWID") && holds("->") && holds(":") && holds(";")));

    const std::string id = MatrixIdOf(text);
    FUZZ_CHECK(id.size() <= 2);
    FUZZ_CHECK(id == (text.size() > 5 ? text.substr(5, 2) : std::string()));

    // The lines put back together are the text; each cut is inside a ";A".
    const std::vector<std::string> lines = StatusLines(text);
    FUZZ_CHECK(!lines.empty());
    std::string joined;
    std::size_t cuts = 0;
    for (std::size_t at = text.find(";A"); at != std::string::npos; at = text.find(";A", at + 1)) ++cuts;
    FUZZ_CHECK(lines.size() == cuts + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + 1 < lines.size()) {
            FUZZ_CHECK(!lines[i].empty() && lines[i].back() == ';');
            FUZZ_CHECK(!lines[i + 1].empty() && lines[i + 1].front() == 'A');
            FUZZ_CHECK(lines[i].find(";A") == std::string::npos);
        }
        joined += lines[i];
    }
    FUZZ_CHECK(joined == text);
    FUZZ_CHECK(text.empty() || !lines.back().empty());
    return 0;
}
