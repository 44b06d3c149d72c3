// The tests' entry point, the same for every platform: the robot linked in
// starts its platform (windowless, or a real backend) and the test seam.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/seam/Robot.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    Robot::Start(argc, argv);
    int result = RUN_ALL_TESTS();
    Robot::Stop();
    // Said outright: where the program was suspended on its way (a box in
    // the browser), main's return reaches no one who would end it.
    std::exit(result);
}
