// The main window: the plant's name and day, its picture, the three buttons,
// the care actions to choose from and the diary.
#pragma once

#include "platform/Controls.h"
#include "platform/Forms.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TImage* faceImg;
    TButton* Button1;  // "会話"
    TButton* Button2;  // the umbrella
    TButton* Button3;  // "次の日へ >>"
    TRadioGroup* RadioGroup1;
    TLabel* Label1;  // the day number
    TMemo* Memo1;  // the diary
    TImageList* ImageList1;
    TLabel* Label2;  // the plant's name
    TLabel* Label3;  // "日め"

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button1Click(TObject* Sender);
};

extern TForm1* Form1;

// Puts the umbrella up or down and redraws the picture at once.
void ToggleUmbrella();
