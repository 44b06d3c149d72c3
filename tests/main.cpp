#include <gtest/gtest.h>

#include "platform/TestSeam.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TestSeam::StartApplication(argc, argv);
    return RUN_ALL_TESTS();
}
