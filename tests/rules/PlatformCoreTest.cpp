// The platform's core on its own: the application object, forms, the
// boxes' script, the random source, texts and bitmaps.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Cp932Literal.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Random.h"
#include "platform/core/Cp932.h"
#include "platform/core/Presentation.h"
#include "platform/seam/TestSeam.h"
#include "tests/support/BoxAnswers.h"
#include "tests/support/BmpFiles.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestForm.h"

namespace {

using PlatformCoreTest = PlatformTest;

struct TCreating : TForm {
    explicit TCreating(TComponent* owner);
    // Turns true if the global already pointed to this form while OnCreate ran; a handler that
    // uses the global depends on that.
    bool seenSelf = false;
};
TCreating* Creating = nullptr;
TCreating::TCreating(TComponent* owner) : TForm(owner)
{
    OnCreate = [this](TObject*) { seenSelf = (Creating == this); };
}

TEST_F(PlatformCoreTest, CreateFormSetsTheGlobalBeforeOnCreateAndFirstFormIsMain)
{
    Application->CreateForm(Creating);
    ASSERT_NE(Creating, nullptr);
    EXPECT_TRUE(Creating->seenSelf);
    EXPECT_EQ(Application->MainForm(), Creating);
    Creating->Close();
    EXPECT_TRUE(Application->Terminated());
    Creating = nullptr;
}

TEST_F(PlatformCoreTest, ExceptionInOnCreateIsReportedWithTitleAndFullStop)
{
    struct TFailing : TForm {
        explicit TFailing(TComponent* owner) : TForm(owner)
        {
            // The message has no full stop at its end; the box is expected to show it with one
            // added.
            OnCreate = [](TObject*) { throw EFOpenError("ﾌｧｲﾙ back.bmp は開けません"_sj); };
        }
    };
    // Static: the application forgets it, writing to it, when the run ends.
    static TFailing* failing = nullptr;
    Application->Title = std::string("ぽてりんこ"_sj);
    Application->CreateForm(failing);
    ASSERT_NE(failing, nullptr);  // the window exists and start-up goes on
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
    const auto& box = TestSeam::ShownBoxes()[0];
    EXPECT_EQ(box.kind, TestSeam::BoxKind::Error);
    EXPECT_EQ(box.caption, "ぽてりんこ"_sj);
    EXPECT_EQ(box.text, "ﾌｧｲﾙ back.bmp は開けません."_sj);
    EXPECT_EQ(box.flags, MB_OK | MB_ICONERROR);
}

TEST_F(PlatformCoreTest, ScriptedBoxesAnswerAndAreRecorded)
{
    auto* form = MakeForm();
    // Answers are queued by kind of box and used up in order: there are two for message boxes, so
    // the third one throws.
    TestSeam::AnswerInputBox(std::nullopt);
    TestSeam::AnswerMessageBox(IDYES);
    TestSeam::AnswerMessageBox(IDNO);
    EXPECT_EQ(AnswerOf("命名ダイアログ"_sj, "名前"_sj, "れおなるど"_sj), "れおなるど"_sj);
    EXPECT_EQ(AnswerOf(form->Handle, "つづける？"_sj, "悲しいお知らせです。"_sj, MB_YESNO), IDYES);
    EXPECT_EQ(AnswerOf(form->Handle, "つづける？"_sj, "悲しいお知らせです。"_sj, MB_YESNO), IDNO);
    EXPECT_THROW(AnswerOf(form->Handle, "x", "y", MB_OK), TestSeam::Unanswered);
    const auto& boxes = TestSeam::ShownBoxes();
    // Four, not three: a box is recorded before the missing answer makes it throw.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].kind, TestSeam::BoxKind::Input);
    EXPECT_EQ(boxes[0].caption, "命名ダイアログ"_sj);
    EXPECT_EQ(boxes[0].defaultText, "れおなるど"_sj);
    EXPECT_EQ(boxes[1].owner, form->Handle());
    EXPECT_EQ(boxes[1].flags, MB_YESNO);
    EXPECT_EQ(boxes[1].text, "つづける？"_sj);
}

TEST_F(PlatformCoreTest, RandomSourceAndClock)
{
    // The same seed must give the same five numbers again. None may be negative, since the shuffle
    // reduces draws modulo 24 and a negative remainder would be no day.
    SeedRandomInt(42);
    int first[5];
    for (int& v : first) v = RandomInt();
    SeedRandomInt(42);
    for (int v : first) {
        int again = RandomInt();
        EXPECT_EQ(again, v);
        EXPECT_GE(again, 0);
    }
    EXPECT_EQ(TestSeam::RandomDraws(), 10u);
    EXPECT_EQ(TestSeam::Seeds(), (std::vector<std::uint32_t>{42, 42}));

    // A script takes the generator's place. Its values come out unchanged, up to the largest
    // 32-bit int, and an exhausted script throws rather than falling back to the generator.
    TestSeam::ScriptRandom({7, 2147483647});
    EXPECT_EQ(RandomInt(), 7);
    EXPECT_EQ(RandomInt(), 2147483647);
    EXPECT_THROW(RandomInt(), TestSeam::Unanswered);

    TestSeam::FixClock(1'000'000'000);
    EXPECT_EQ(CalendarTimeSeconds(), 1'000'000'000);
}

TEST_F(PlatformCoreTest, NumberTexts)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    // The day numbers, and the notation's turns beyond them.
    struct Case {
        double value;
        int precision, digits;
        const char* text;
    };
    // precision counts significant digits, and digits is the least length of the exponent.
    // Rounding comes before the choice of notation: 99.5 at two digits becomes 100, which needs
    // three digits before the point, so it turns to 1E2, while 99 stays as it is. On the small
    // side 0.00001 is still written out and 0.0000015 is not. With digits at 3, the exponent 3
    // becomes 003.
    const Case general[] = {
        {1, 2, 0, "1"},
        {9, 2, 0, "9"},
        {10, 2, 0, "10"},
        {24, 2, 0, "24"},
        {99, 2, 0, "99"},
        {0, 2, 0, "0"},
        {-42, 2, 0, "-42"},
        {100, 2, 0, "1E2"},
        {99.5, 2, 0, "1E2"},
        {123.456, 4, 0, "123.5"},
        {1234, 2, 3, "1.2E003"},
        {0.5, 2, 0, "0.5"},
        {0.00001, 2, 0, "0.00001"},
        {0.0000015, 2, 0, "1.5E-6"},
        {-0.0000015, 2, 4, "-1.5E-0006"},
    };
    for (const Case& c : general)
        EXPECT_EQ(FloatToStrF(c.value, ffGeneral, c.precision, c.digits), c.text)
            << c.value << " at " << c.precision << " digits, exponent " << c.digits;
}

TEST_F(PlatformCoreTest, LeadByteAwareWalk)
{
    AnsiString text = "aソb"_sj;  // 'a', 0x83 0x5C, 'b'
    EXPECT_EQ(ByteType(text, 0), mbSingleByte);
    EXPECT_EQ(ByteType(text, 1), mbLeadByte);
    // 0x5C alone is a backslash; it counts as a trail byte because of the lead byte before it, so
    // the type cannot be told from the byte itself.
    EXPECT_EQ(ByteType(text, 2), mbTrailByte);
    EXPECT_EQ(ByteType(text, 3), mbSingleByte);
}

TEST_F(PlatformCoreTest, BitmapCopiesAreExactAndOliveIsTransparent)
{
    TBitmap source;
    source.Width = 8;
    source.Height = 8;
    // The left half is olive and the right half carries its position in its colour, so a copied
    // pixel shows where it came from.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) source.Canvas->SetPixel(x, y, x < 4 ? clOlive : RGB(x * 30, y * 30, 7));

    TBitmap dest;
    dest.Width = 10;
    dest.Height = 10;
    EXPECT_EQ(dest.Canvas->GetPixel(3, 3), clWhite) << "a new bitmap is white";
    // Right and bottom edges are exclusive: source (4, 4) lands on (1, 1) with 4 * 30 = 120, (7,
    // 7) lands on (4, 4) with 210, and (5, 5) stays white.
    dest.Canvas->CopyRect(Rect(1, 1, 5, 5), source.Canvas, Rect(4, 4, 8, 8));
    EXPECT_EQ(dest.Canvas->GetPixel(1, 1), RGB(120, 120, 7));
    EXPECT_EQ(dest.Canvas->GetPixel(4, 4), RGB(210, 210, 7));
    EXPECT_EQ(dest.Canvas->GetPixel(5, 5), clWhite);
    dest.Canvas->Draw(6, 6, &source);  // clipped at the edge
    EXPECT_EQ(dest.Canvas->GetPixel(6, 6), clOlive);
    // Source pixel (3, 3) is the last to fit. It arrives as olive, for Draw copies that colour
    // like the others; leaving it out is the image list's work.
    EXPECT_EQ(dest.Canvas->GetPixel(9, 9), clOlive);

    TImageList list(nullptr, 8, 8);
    EXPECT_EQ(list.AddMasked(&source, clOlive), 0);
    TBitmap under;
    under.Width = 8;
    under.Height = 8;
    list.Draw(under.Canvas, 0, 0, 0);
    EXPECT_EQ(under.Canvas->GetPixel(0, 0), clWhite) << "olive leaves the picture below";
    EXPECT_EQ(under.Canvas->GetPixel(5, 2), RGB(150, 60, 7));
    list.Draw(under.Canvas, 0, 0, 1);  // no such image: nothing drawn
    list.Draw(under.Canvas, 0, 0, -1);
    EXPECT_EQ(under.Canvas->GetPixel(0, 0), clWhite);
}

TEST_F(PlatformCoreTest, ImageWithoutPictureGetsABitmapOfItsSize)
{
    struct TImageForm : TForm {
        explicit TImageForm(TComponent* owner) : TForm(owner)
        {
            Image = new TImage(this);
            Image->SetBounds(24, 16, 65, 65);
        }
        TImage* Image;
    };
    static TImageForm* form = nullptr;  // outlives the run, as above
    Application->CreateForm(form);
    // There is no bitmap until Canvas is first asked for, so this check has to come before the
    // next line.
    EXPECT_EQ(form->Image->Picture(), nullptr);
    TCanvas* canvas = form->Image->Canvas;
    ASSERT_NE(form->Image->Picture(), nullptr);
    EXPECT_EQ(form->Image->Picture()->Width(), 65);
    EXPECT_EQ(form->Image->Picture()->Height(), 65);
    // A second request must give the same canvas, or earlier drawing would be lost.
    EXPECT_EQ(canvas, form->Image->Canvas());
}

TEST_F(PlatformCoreTest, LoadFromFileReportsMissingAndBrokenFiles)
{
    ScratchDirectory scratch;
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile("pat.bmp");
        FAIL() << "a missing file must not load";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message, "ﾌｧｲﾙ pat.bmp は開けません"_sj);
    }
    // A directory by that name exists but cannot be opened as a file, and counts as the same
    // error.
    std::filesystem::create_directory("back.bmp");
    EXPECT_THROW(bitmap.LoadFromFile("back.bmp"), EFOpenError);

    auto good = Bmp24(5, 3, [](int x, int y) { return RGB(x * 50, y * 100, 9); });
    WriteFile("good.bmp", good);
    bitmap.LoadFromFile("good.bmp");
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Canvas->GetPixel(4, 2), RGB(200, 200, 9));

    auto truncated = good;
    // A row of 5 pixels takes 15 bytes and one of padding, so losing 5 bytes takes real pixels
    // with it while the header stays whole.
    truncated.resize(good.size() - 5);
    WriteFile("cut.bmp", truncated);
    WriteFile("empty.bmp", {});
    WriteFile("text.bmp", {'h', 'e', 'l', 'l', 'o'});
    for (const char* name : {"cut.bmp", "empty.bmp", "text.bmp"}) {
        SCOPED_TRACE(name);
        try {
            bitmap.LoadFromFile(name);
            FAIL() << "a broken file must not load";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message, std::string("ﾌｧｲﾙ "_sj) + name + " は正しいビットマップではありません"_sj);
        }
    }
    EXPECT_EQ(bitmap.Width(), 5) << "a failed load leaves the bitmap as it was";
}

// Windowless, a real box is answered at once, but it is open while the
// core hears of it: what is posted then waits until it has closed.
TEST_F(PlatformCoreTest, WhatIsPostedWhileABoxIsOpenRunsOnceItHasClosed)
{
    auto* form = MakeForm();
    form->Show();
    TestSeam::UseRealBoxes(true);
    std::vector<std::string> order;
    TestSeam::WhenBoxOpens([&] {
        order.push_back("box open");
        TestSeam::WhenMessageLoopRuns([&] { order.push_back("posted task"); });
        // Runs the event loop while the box is open; the task just posted must not run here.
        Robot::ProcessEvents();
    });
    EXPECT_EQ(AnswerOf(form->Handle, "つづける？"_sj, "おしゃべり"_sj, MB_YESNO), IDNO);
    order.push_back("box closed");
    // Closing the box does not run the task by itself; it takes the next pass of the loop, which
    // is why "box closed" comes second.
    Robot::ProcessEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"box open", "box closed", "posted task"}));
}

// A toolkit that takes "&" as the mark of an access key is given each "&"
// doubled, whichever form the caption comes in, and shows it back as one.
TEST_F(PlatformCoreTest, CaptionsKeepTheirAmpersandsThroughAnAccessKeyToolkit)
{
    struct Case {
        std::u16string caption, escaped;
    };
    // Ampersands are doubled one by one, so two become four and are not taken for a pair already
    // escaped; texts without one pass unchanged.
    const Case cases[] = {
        {u"", u""}, {u"A&B", u"A&&B"}, {u"&&", u"&&&&"}, {u"&なす&", u"&&なす&&"}, {u"はい", u"はい"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8FromCp932(Cp932FromUtf16(c.caption)));
        EXPECT_EQ(EscapeAmpersands(c.caption), c.escaped);
        EXPECT_EQ(EscapeAmpersands(Cp932FromUtf16(c.caption)), c.escaped);
        EXPECT_EQ(UnescapeAmpersands(c.escaped), c.caption);
    }
}

}  // namespace
