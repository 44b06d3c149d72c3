// The program's start-up as a whole process: the same platform start and
// WinMain as the game, with the test seam answering the naming box. Once
// the message loop runs with the main window shown, it closes the main
// window as the player would, and the program ends as the game does.
//
// With --before-loop it stops where the message loop would begin: the
// application object, both windows, the bitmaps, the naming box and the
// first picture, none of it shown yet.
//
// Exits with 1 if the start-up did not get that far.
#include <cstring>

#include "game/GameState.h"
#include "platform/Forms.h"
#include "platform/TestSeam.h"
#include "platform/WinMain.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char** argv)
{
    bool beforeLoop = argc > 1 && std::strcmp(argv[1], "--before-loop") == 0;
    TestSeam::StartApplication(argc, argv);
    TestSeam::AnswerInputBox(u"なすこ");
    bool reached = false;
    int result = 0;
    if (beforeLoop) {
        // WinMain's steps before Application->Run.
        Application->Initialize();
        Application->Title = "ぽてりんこ";
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        reached = GameStarted && Form2 != nullptr;
    } else {
        TestSeam::WhenMessageLoopRuns([&] {
            reached = GameStarted && Form1->Visible();
            TestSeam::UserCloseWindow(Form1);
        });
        result = WinMain();
    }
    const auto& boxes = TestSeam::ShownBoxes();
    bool onlyNamingBox = boxes.size() == 1 && boxes[0].kind == TestSeam::BoxKind::Input;
    TestSeam::StopApplication();
    return result == 0 && reached && onlyNamingBox ? 0 : 1;
}
