/*
 * Turns one receive event into a reply text and reads it: ClassifyReply picks the kind, then
 * MatrixIdOf takes the ID or StatusLines cuts the status into lines.
 */
#include "Replies.h"

#include "Bytes.h"

namespace protocol {

std::string PrepareReplyText(std::string_view received)
{
    // The window is cut before trimming, and substr clamps to the size, so a shorter event is
    // taken whole.
    return std::string(TrimBlankBytes(received.substr(0, kReplyWindow)));
}

ReplyKind ClassifyReply(std::string_view replyText)
{
    const auto holds = [replyText](std::string_view part) { return replyText.find(part) != std::string_view::npos; };
    // "MSWID" is checked first, so a text that holds it and a status is an ID reply.
    if (holds("MSWID")) return ReplyKind::IdReply;
    if (holds("->") && holds(":") && holds(";")) return ReplyKind::StatusReply;
    return ReplyKind::Other;
}

std::string MatrixIdOf(std::string_view replyText)
{
    constexpr std::size_t idOffset = 5;  // after "MSWID" when it leads the text
    // Example: "MSWID07" gives "07", "MSWID7" gives "7", and "MSWID" alone gives an empty text.
    if (replyText.size() <= idOffset) return {};
    return std::string(replyText.substr(idOffset, 2));
}

std::vector<std::string> StatusLines(std::string_view replyText)
{
    std::vector<std::string> lines;
    // Example: "A1->B2;A3->B4;" gives "A1->B2;" and "A3->B4;"; a text without ";A" gives one line,
    // and an empty one gives one empty line.
    for (std::size_t cut = replyText.find(";A"); cut != std::string_view::npos; cut = replyText.find(";A")) {
        lines.emplace_back(replyText.substr(0, cut + 1));
        replyText.remove_prefix(cut + 1);
    }
    lines.emplace_back(replyText);
    return lines;
}

}  // namespace protocol
