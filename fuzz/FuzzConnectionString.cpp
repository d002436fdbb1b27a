// The connection string: whatever the executable's folder is called, the
// path read back out of the string is that folder's settings file exactly,
// and the other pieces stay as they are. Any text at all parses without harm.

#include "FuzzCheck.h"

#include "settings/Db.h"
#include "settings/SettingsStore.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const db::ConnectionParts parts = db::ParseConnectionString(ComposeConnectionString(bytes));
    FUZZ_CHECK(parts.dataSource == bytes + "mswdb.mdb");
    FUZZ_CHECK(parts.provider == "Microsoft.Jet.OLEDB.4.0");
    FUZZ_CHECK(parts.password == "482917");

    (void)db::ParseConnectionString(bytes);
    return 0;
}
