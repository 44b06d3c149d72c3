/*
 * Shows the result of a finished game and ends the program from there. ShipPlant takes the fruit
 * out of the composed picture, works out the price from GameState and locks the main window while
 * this one is open. Both the button and any other close unlock the main window and close it.
 */
#include "ui/Unit2.h"

#include "game/GameState.h"
#include "game/ShippingPrice.h"
#include "picture/Picture.h"
#include "platform/Cp932Literal.h"
#include "ui/Unit1.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* Owner) : TForm(Owner)
{
    Caption = "出荷！！"_sj;
    BorderStyle = bsDialog;
    FormStyle = fsStayOnTop;
    Left = 332;
    Top = 194;
    ClientWidth = 399;
    ClientHeight = 136;
    Font = TFont{"ＭＳ Ｐゴシック"_sj, 12, fsRegular, clWindowText};

    const TFont labelFont{"ＭＳ Ｐゴシック"_sj, 19, fsBold, clWindowText};

    Image1 = new TImage(this);
    Image1->SetBounds(24, 16, 65, 65);
    Image1->AccessibleName = "出荷されたなすびの絵"_sj;

    Label1 = new TLabel(this);
    Label1->SetBounds(112, 24, 230, 19);
    Label1->Font = labelFont;
    // This text and Label2's are replaced by ShipPlant before the window is shown.
    Label1->Caption = "Label1";

    Label2 = new TLabel(this);
    Label2->SetBounds(112, 56, 168, 19);
    Label2->Font = labelFont;
    Label2->Caption = "Label2";

    Button1 = new TButton(this);
    Button1->SetBounds(16, 96, 369, 33);
    Button1->Caption = "おしまい"_sj;
    Button1->Font = TFont{"ＭＳ Ｐゴシック"_sj, 13, fsBold, clWindowText};
    Button1->TabOrder = 0;
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };

    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void ShipPlant()
{
    // The fruit's cell is cut from the finished picture, not from the tile list, so it brings
    // along whatever else was painted there. PictureBuffer must therefore still hold the last
    // composed picture.
    const TCell fruit = LayerCells[lsFruit];
    Form2->Image1->Canvas->CopyRect(Rect(0, 0, TileSize, TileSize), PictureBuffer->Canvas,
                                    Rect(fruit.x, fruit.y, fruit.x + TileSize, fruit.y + TileSize));
    int price = ShippingPrice(GameState.Water, GameState.TraitA, GameState.TraitB, GameState.TraitC, GameState.TraitD);
    Form2->Label1->Caption = AnsiString("翌日出荷された、"_sj) + GameState.Name + "は"_sj;
    Form2->Label2->Caption = IntToStr(price) + " 円でうれました。"_sj;
    Form1->Enabled = false;
    Form2->Show();
}

void TForm2::Button1Click(TObject*)
{
    // Undoes the lock set by ShipPlant before the main window is asked to close.
    Form1->Enabled = true;
    Form1->Close();
    Form2->Close();
}

// Any close of this window ends the game; the default action hides it.
void TForm2::FormClose(TObject*, TCloseAction&)
{
    Form1->Enabled = true;
    Form1->Close();
}
