// The program's start-up on Windows as a whole process: the same platform
// start and WinMain as potterinko.exe, with the test seam answering the
// naming box. Once the message loop runs with the main window shown, it
// paints whatever of the main window is still unpainted and closes it as
// the player's close box would; the program then ends as the game does.
// The floor (FloorWindow.cpp) ends the same way. Last, it reports its own
// CPU time to the bench.
//
// Exits with 1 if the start-up did not get that far.
#include "bench/windows/PaintThenClose.h"
#include "bench/windows/ReportCpuTime.h"
#include "game/GameState.h"
#include "platform/Forms.h"
#include "platform/core/Hooks.h"
#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"
#include "platform/win32/robot/WindowOf.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char** argv)
{
    Robot::Start(argc, argv);
    // The program's own message loop, not the one the robot drives tests by.
    Hooks().robotRunsPosted = false;
    Hooks().messageLoop = nullptr;
    TestSeam::AnswerInputBox(u"なすこ");
    bool reached = false;
    TestSeam::WhenMessageLoopRuns([&] {
        reached = GameStarted && Form1->Visible() && Form2 != nullptr;
        PaintThenClose(WindowOf(*Form1));
    });
    int result = TestSeam::RunProgram();
    const auto& boxes = TestSeam::ShownBoxes();
    bool onlyNamingBox = boxes.size() == 1 && boxes[0].kind == TestSeam::BoxKind::Input;
    Robot::Stop();
    ReportCpuTime();
    return result == 0 && reached && onlyNamingBox ? 0 : 1;
}
