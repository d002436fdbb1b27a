// The title file's reader on any file content.

#include "FuzzCheck.h"

#include "window/TitleFile.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// One folder for the whole run, holding the title file under test; in memory,
// since rewriting a file on disk thousands of times a second waits on the disk.
class TitleFolder {
public:
    TitleFolder()
    {
        char name[] = "/dev/shm/velmora-fuzz-title-XXXXXX";
        FUZZ_CHECK(mkdtemp(name) != nullptr);
        path = std::string(name) + "/";
    }
    ~TitleFolder()
    {
        unlink((path + "title.txt").c_str());
        rmdir(path.c_str());
    }
    std::string path;
};

const std::string& Folder()
{
    static const TitleFolder folder;
    return folder.path;
}

std::string WithCrLf(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view content(reinterpret_cast<const char*>(data), size);

    // A value is a piece of one line of the file.
    const std::optional<std::string> value = IniValue(content, "title", "cap");
    if (value) {
        FUZZ_CHECK(value->find('\n') == std::string::npos);
        FUZZ_CHECK(content.find(*value) != std::string_view::npos);
    }
    // Line ends and comment lines in front do not change it.
    FUZZ_CHECK(IniValue(WithCrLf(content), "title", "cap") == value);
    FUZZ_CHECK(IniValue("; comment\n" + std::string(content), "title", "cap") == value);

    // The caption: valid UTF-8, the default only when there is no value.
    {
        std::ofstream file(Folder() + "title.txt", std::ios::binary | std::ios::trunc);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
    }
    const std::string caption = ReadTitleFile(Folder());
    FUZZ_CHECK(fuzz::IsValidUtf8(caption));
    // The reader skips a UTF-8 byte-order mark before it looks for the value.
    std::string_view body = content;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    if (!IniValue(body, "title", "cap")) FUZZ_CHECK(caption == "Velmora");
    return 0;
}
