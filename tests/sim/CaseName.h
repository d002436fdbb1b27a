#pragma once
// Names each case of a test table after its name field: letters and digits
// kept, anything else an underscore, as gtest wants.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace simtest {

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

}  // namespace simtest
