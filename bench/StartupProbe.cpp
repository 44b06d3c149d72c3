// The program's start-up as a whole process: the same platform start and
// WinMain as the game, with the test seam answering the naming box. Once
// the message loop runs with the main window shown, it closes the main
// window as the player would, and the program ends as the game does.
//
// With --before-loop it stops where the message loop would begin: the
// application object, both windows, the bitmaps, the naming box, the
// first picture and the main window shown, none of it painted yet.
//
// Exits with 1 if the start-up did not get that far.
#include <cstring>

#include "game/GameState.h"
#include "platform/Forms.h"
#include "platform/seam/Robot.h"
#include "platform/seam/TestSeam.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char** argv)
{
    bool beforeLoop = argc > 1 && std::strcmp(argv[1], "--before-loop") == 0;
    Robot::Start(argc, argv);
    TestSeam::AnswerInputBox(u"なすこ");
    bool reached = false;
    int result = 0;
    if (beforeLoop) {
        result = TestSeam::StartProgram();
        reached = GameStarted && Form2 != nullptr;
    } else {
        TestSeam::WhenMessageLoopRuns([&] {
            reached = GameStarted && Form1->Visible();
            Robot::CloseWindow(Form1);
        });
        result = TestSeam::RunProgram();
    }
    const auto& boxes = TestSeam::ShownBoxes();
    bool onlyNamingBox = boxes.size() == 1 && boxes[0].kind == TestSeam::BoxKind::Input;
    Robot::Stop();
    return result == 0 && reached && onlyNamingBox ? 0 : 1;
}
