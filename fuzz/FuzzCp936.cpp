// Code page 936 both ways on any bytes.

#include "FuzzCheck.h"

#include "protocol/Cp936.h"

#include <string>
#include <string_view>

using namespace protocol;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As code page 936: valid UTF-8 comes out, and once decoded a text is
    // stable through encoding and decoding again.
    const std::string utf8 = Cp936ToUtf8(bytes);
    FUZZ_CHECK(fuzz::IsValidUtf8(utf8));
    FUZZ_CHECK(utf8.size() <= 3 * bytes.size());
    const std::string encoded = Utf8ToCp936(utf8);
    FUZZ_CHECK(Cp936ToUtf8(encoded) == utf8);

    // As UTF-8: no character takes more than two bytes in the code page, and
    // a text that is valid UTF-8 loses nothing but the characters the code
    // page lacks, each of which becomes one '?'.
    const std::string cp936 = Utf8ToCp936(bytes);
    FUZZ_CHECK(cp936.size() <= bytes.size());
    const std::string back = Cp936ToUtf8(cp936);
    FUZZ_CHECK(fuzz::IsValidUtf8(back));
    if (fuzz::IsValidUtf8(bytes) && bytes.find('?') == std::string_view::npos && back.find('?') == std::string::npos)
        FUZZ_CHECK(back == bytes);
    return 0;
}
