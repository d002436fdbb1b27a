#pragma once
// Recognising what the switcher sent in one receive event. There is no
// framing: each event's bytes are judged alone, by content.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// Only the start of a long burst is looked at.
constexpr std::size_t kReplyWindow = 800;

// The first kReplyWindow bytes with every byte of 0x20 or less removed from
// both ends; zero bytes inside stay.
std::string PrepareReplyText(std::string_view received);

enum class ReplyKind { IdReply, StatusReply, Other };

// "MSWID" anywhere makes an IdReply, even alongside a status; otherwise
// "->", ":" and ";" together make a StatusReply.
ReplyKind ClassifyReply(std::string_view replyText);

// Characters 6 and 7 (from 1) of an IdReply, wherever "MSWID" stands;
// fewer when the text is shorter.
std::string MatrixIdOf(std::string_view replyText);

// The status text cut inside every ";A": each line but the last ends with ';'.
std::vector<std::string> StatusLines(std::string_view replyText);

}  // namespace protocol
