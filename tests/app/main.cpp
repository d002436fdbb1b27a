// The window tests run under the program's own application object, so that
// errors escaping an event reach the same display as in the program.

#include "app/TApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
