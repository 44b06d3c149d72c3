// The program's entry point: the application object, the two windows, the
// message loop.
#include "platform/Cp932Literal.h"
#include "platform/Forms.h"
#include "platform/WinMain.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int WinMain()
{
    try {
        Application->Initialize();
        Application->Title = "ぽてりんこ"_sj;
        Application->CreateForm(Form1);
        Application->CreateForm(Form2);
        Application->Run();
    } catch (Exception& exception) {
        Application->ShowException(&exception);
    }
    return 0;
}
