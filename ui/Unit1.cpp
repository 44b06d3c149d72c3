/*
 * Builds the main window and passes its events on to the game. The constructor only lays out
 * controls and connects handlers; FormCreate then prepares the picture and starts a game, and
 * FormDestroy undoes both. The button handlers act only while GameStarted is set. ToggleUmbrella
 * changes the shared GameState, and the button caption and picture are brought into line with it.
 */
#include "ui/Unit1.h"

#include "game/Chat.h"
#include "game/DayAdvance.h"
#include "game/GameState.h"
#include "game/NewGame.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"

// Null until WinMain has the application create the window. ToggleUmbrella here and ShipPlant use
// it without a check.
TForm1* Form1 = nullptr;

namespace {

const TFont WindowFont{"ＭＳ Ｐゴシック"_sj, 12, fsRegular, clWindowText};
const TFont HeadingFont{"ＭＳ Ｐゴシック"_sj, 19, fsBold | fsUnderline, clPurple};
const TFont BigButtonFont{"ＭＳ Ｐゴシック"_sj, 15, fsBold, clWindowText};
const TFont DiaryFont{"ＤＦまるもじ体"_sj, 16, fsRegular, clWindowText};

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    Caption = "ぽてりんこ"_sj;
    BorderStyle = bsSingle;
    Left = 192;
    Top = 107;
    ClientWidth = 346;
    ClientHeight = 313;
    Font = WindowFont;

    Label1 = new TLabel(this);
    Label1->SetBounds(144, 8, 15, 19);
    Label1->Font = HeadingFont;
    // The box ends at 144 + 15 = 159, right before Label3 at 160, so the number keeps its place
    // beside the text that follows it.
    Label1->Alignment = taRightJustify;
    Label1->Caption = "０"_sj;

    faceImg = new TImage(this);
    faceImg->SetBounds(8, 48, 193, 177);
    {
        TBitmap placeholder;  // drawn over by the first picture
        placeholder.Width = 192;
        placeholder.Height = 176;
        faceImg->AssignPicture(placeholder);
    }
    faceImg->AccessibleName = "なすびの絵"_sj;

    Label2 = new TLabel(this);
    Label2->SetBounds(8, 8, 41, 19);
    Label2->Font = HeadingFont;
    Label2->Caption = "なまえ"_sj;

    Label3 = new TLabel(this);
    Label3->SetBounds(160, 8, 40, 19);
    Label3->Font = HeadingFont;
    Label3->Caption = "日め"_sj;
    Label1->ReadWith = Label3;  // heard as one text, "3日め"

    Button1 = new TButton(this);
    Button1->SetBounds(216, 8, 121, 33);
    Button1->Caption = "会話"_sj;
    Button1->Font = BigButtonFont;
    Button1->TabOrder = 0;
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };

    Button2 = new TButton(this);
    Button2->SetBounds(216, 40, 121, 33);
    Button2->Caption = "傘をさす"_sj;
    Button2->Font = BigButtonFont;
    Button2->TabOrder = 1;
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };

    Button3 = new TButton(this);
    Button3->SetBounds(216, 200, 121, 25);
    Button3->Caption = "次の日へ >>"_sj;
    Button3->TabOrder = 2;
    Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetBounds(216, 80, 121, 113);
    RadioGroup1->Caption = "やること"_sj;
    RadioGroup1->TabOrder = 3;

    Memo1 = new TMemo(this);
    Memo1->SetBounds(8, 232, 329, 73);
    Memo1->Font = DiaryFont;
    Memo1->Lines->Add("");
    Memo1->AccessibleName = "日記"_sj;
    Memo1->TabOrder = 4;

    ImageList1 = new TImageList(this, 64, 64);

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
}

void TForm1::FormCreate(TObject*)
{
    // The picture comes before the game, since a game cannot start without its bitmaps.
    InitPicture();
    NewGame();
}

// The game ends with its window.
void TForm1::FormDestroy(TObject*)
{
    FreePicture();
    // With the flag down the button handlers no longer reach the picture that was just freed.
    GameStarted = false;
}

// Until a game has started (a bitmap failed to load), the buttons have no
// game to act on and do nothing.

void TForm1::Button3Click(TObject*)
{
    if (GameStarted) AdvanceDay();
}

void TForm1::Button2Click(TObject*)
{
    if (GameStarted) ToggleUmbrella();
}

void TForm1::Button1Click(TObject*)
{
    if (GameStarted) Chat();
}

void ToggleUmbrella()
{
    // The caption names what the next click will do, not the present state: going from 0 to 1 it
    // changes to the text for closing.
    if (GameState.UmbrellaOpen == 1) {
        GameState.UmbrellaOpen = 0;
        Form1->Button2->Caption = "傘をさす"_sj;
    } else {
        GameState.UmbrellaOpen = 1;
        Form1->Button2->Caption = "傘を閉じる"_sj;
    }
    // Day indexes the schedule directly and equals DayCount once the plant is shipped, past the
    // last scheduled day. The main window being disabled by then is what keeps Button2 from
    // getting here.
    ComposePicture(GameState.Layers, WeatherSchedule[GameState.Day], GameState.UmbrellaOpen);
}
