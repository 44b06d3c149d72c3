/*
 * Runs the tests between one application start and stop.
 */
#include <gtest/gtest.h>

#include "platform/TestSeam.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // GoogleTest has already removed its own flags from argv here.
    TestSeam::StartApplication(argc, argv);
    int result = RUN_ALL_TESTS();
    TestSeam::StopApplication();
    return result;
}
