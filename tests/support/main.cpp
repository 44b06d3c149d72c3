// The tests' entry point, the same for every platform: the robot linked in
// starts its platform (windowless, or a real backend) and the test seam.
#include <gtest/gtest.h>

#include "platform/seam/Robot.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    Robot::Start(argc, argv);
    int result = RUN_ALL_TESTS();
    Robot::Stop();
    return result;
}
