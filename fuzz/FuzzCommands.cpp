// The command builders with any selector indexes, mode choices and ID text.

#include "FuzzCheck.h"

#include "protocol/Commands.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <string>

using namespace protocol;

namespace {

// Digits only, "0" and one digit below 10, no leading zero from 10 on, and
// the number is the index + 1 (0 for no selection).
void CheckChannelText(int index, const std::string& text)
{
    const long long channel = index < 0 ? 0 : static_cast<long long>(index) + 1;
    long long value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    FUZZ_CHECK(error == std::errc() && end == text.data() + text.size());
    FUZZ_CHECK(value == channel);
    FUZZ_CHECK(text.size() >= 2 && (channel < 10 ? text[0] == '0' : text[0] != '0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int inputIndex = input.ConsumeIntegral<int>();
    const int outputIndex = input.ConsumeIntegral<int>();
    const bool audioVideo = input.ConsumeBool();
    const bool video = input.ConsumeBool();
    const std::string idText = input.ConsumeRemainingBytesAsString();

    const std::string in = ChannelText(inputIndex);
    const std::string out = ChannelText(outputIndex);
    CheckChannelText(inputIndex, in);
    CheckChannelText(outputIndex, out);

    const char mode = ModeLetter(audioVideo, video);
    FUZZ_CHECK(mode == (audioVideo ? 'M' : video ? 'V' : 'A'));
    FUZZ_CHECK(Route(inputIndex, mode, outputIndex) == "00V" + in + mode + out);
    FUZZ_CHECK(RouteToAll(inputIndex) == "00VM" + in + "TOALL");

    // "DYT" and the first one or two bytes after the leading blanks, taken
    // from the text as they stand; nothing when every byte is blank.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    std::size_t first = 0, last = idText.size();
    while (first < last && blank(idText[first])) ++first;
    while (last > first && blank(idText[last - 1])) --last;
    const std::optional<std::string> setId = SetMachineId(idText);
    FUZZ_CHECK(setId.has_value() == (first < last));
    if (setId) {
        FUZZ_CHECK(setId->size() == (last - first >= 2 ? 5u : 4u));
        FUZZ_CHECK(setId->compare(0, 3, "DYT") == 0);
        FUZZ_CHECK(idText.compare(first, setId->size() - 3, *setId, 3) == 0);
    }
    return 0;
}
