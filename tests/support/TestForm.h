// A small window with one control of each kind, for the platform's tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/Controls.h"
#include "platform/Cp932Literal.h"
#include "platform/Forms.h"
#include "platform/seam/TestSeam.h"

class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner) : TForm(owner)
    {
        Font = TFont{"ＭＳ Ｐゴシック"_sj, 12, fsRegular, clWindowText};
        Label = new TLabel(this);
        Group = new TRadioGroup(this);
        Group->SetBounds(216, 80, 121, 113);
        Memo = new TMemo(this);
        Button = new TButton(this);
        Button->SetBounds(0, 0, 80, 30);
    }
    TLabel* Label;
    TRadioGroup* Group;
    TMemo* Memo;
    TButton* Button;
};

inline TTestForm* TestForm = nullptr;

// A fresh run for each test; destroying the windows forgets TestForm.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { TestSeam::Reset(); }
    void TearDown() override { TestSeam::Reset(); }
    TTestForm* MakeForm()
    {
        Application->CreateForm(TestForm);
        return TestForm;
    }
};
