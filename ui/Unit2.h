// The shipping window: the fruit, the plant's name and its price.
#pragma once

#include "platform/Controls.h"
#include "platform/Forms.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* Owner);

    TImage* Image1;
    TButton* Button1;  // "おしまい"
    TLabel* Label1;
    TLabel* Label2;

    void Button1Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern TForm2* Form2;

// Fills and shows the shipping window and disables the main window.
void ShipPlant();
