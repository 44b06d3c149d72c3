// The platform layer against real widgets under the offscreen platform.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Random.h"
#include "platform/TestSeam.h"
#include "tests/BmpFiles.h"
#include "tests/GameFixture.h"

namespace {

// A form with one control of each kind that the tests need. The radio group has the same bounds as
// the one in the main window, so the spacing test measures the real case.
class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner) : TForm(owner)
    {
        Font = TFont{"ＭＳ Ｐゴシック", 12, fsRegular, clWindowText};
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

// A global like Form1, because CreateForm takes the variable itself and stores the new form in it.
TTestForm* TestForm = nullptr;

// Unlike GameFixture, it neither changes the working directory nor starts the game. Each test
// creates the forms it needs.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { TestSeam::Reset(); }
    void TearDown() override
    {
        TestSeam::Reset();
        TestForm = nullptr;
    }
    // When called first in a test, the form it makes becomes the main form, so closing that form
    // ends the program.
    TTestForm* MakeForm()
    {
        Application->CreateForm(TestForm);
        return TestForm;
    }
};

// The constructor is defined further down because its handler reads the global Creating, which can
// only be declared once the type exists.
struct TCreating : TForm {
    explicit TCreating(TComponent* owner);
    bool seenSelf = false;
};
TCreating* Creating = nullptr;
TCreating::TCreating(TComponent* owner) : TForm(owner)
{
    // The constructor only stores the handler. CreateForm fires it later, and the flag records
    // whether the global already pointed to this form by then. Handlers that use their own form's
    // global depend on that order.
    OnCreate = [this](TObject*) { seenSelf = (Creating == this); };
}

TEST_F(PlatformTest, CreateFormSetsTheGlobalBeforeOnCreateAndFirstFormIsMain)
{
    Application->CreateForm(Creating);
    ASSERT_NE(Creating, nullptr);
    EXPECT_TRUE(Creating->seenSelf);
    EXPECT_EQ(Application->MainForm(), Creating);
    Creating->Close();
    EXPECT_TRUE(Application->Terminated());
    // TearDown clears only TestForm, so this pointer has to be cleared here.
    Creating = nullptr;
}

TEST_F(PlatformTest, ExceptionInOnCreateIsReportedWithTitleAndFullStop)
{
    struct TFailing : TForm {
        explicit TFailing(TComponent* owner) : TForm(owner)
        {
            // The message has no full stop of its own. The report adds one, as the expected text
            // below shows.
            OnCreate = [](TObject*) { throw EFOpenError("ﾌｧｲﾙ back.bmp は開けません"); };
        }
    };
    TFailing* failing = nullptr;
    // The title is set before the form is created because it becomes the caption of the error box.
    Application->Title = std::string("ぽてりんこ");
    Application->CreateForm(failing);
    ASSERT_NE(failing, nullptr);  // the window exists and start-up goes on
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 1u);
    const auto& box = TestSeam::ShownBoxes()[0];
    EXPECT_EQ(box.kind, TestSeam::BoxKind::Error);
    EXPECT_EQ(box.caption, "ぽてりんこ");
    EXPECT_EQ(box.text, "ﾌｧｲﾙ back.bmp は開けません.");
    EXPECT_EQ(box.flags, MB_OK | MB_ICONERROR);
}

TEST_F(PlatformTest, ExceptionInAClickHandlerIsReportedAndTheProgramGoesOn)
{
    auto* form = MakeForm();
    int clicks = 0;
    form->Button->OnClick = [&](TObject*) {
        ++clicks;
        throw Exception("だめ。");
    };
    form->Show();
    TestSeam::UserClick(form->Button);
    TestSeam::UserClick(form->Button);
    // The second click still reaches the handler, so the first exception ended neither the program
    // nor the handling of events.
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(TestSeam::ShownBoxes().size(), 2u);
    // The full stop is added without looking at the text: a message that already ends in a
    // Japanese one gets both.
    EXPECT_EQ(TestSeam::ShownBoxes()[0].text, "だめ。.");
}

TEST_F(PlatformTest, RadioItemsKeepTheirOrderAndItemIndexSelects)
{
    auto* form = MakeForm();
    TStrings* items = form->Group->Items;
    // An index of -1 means that nothing is selected. Adding items, checked below, must not select
    // one.
    EXPECT_EQ(form->Group->ItemIndex(), -1);
    for (const char* text : {"いのる", "水をあげる", "ほったらかす"}) items->Add(text);
    ASSERT_EQ(items->Count(), 3);
    EXPECT_EQ(items->Strings(1), "水をあげる");
    EXPECT_EQ(form->Group->ItemIndex(), -1);
    form->Group->ItemIndex = 2;
    EXPECT_EQ(form->Group->ItemIndex(), 2);
    TestSeam::UserClickItem(form->Group, 0);
    EXPECT_EQ(form->Group->ItemIndex(), 0);
    form->Show();
    // The click left item 0 selected, so one press of the down key must lead to item 1.
    TestSeam::UserKey(form->Group, TestSeam::KeyDown);
    EXPECT_EQ(form->Group->ItemIndex(), 1) << "the arrow keys move the selection";

    // Clearing drops the selection along with the items: item 1 was selected, and the index must
    // go back to -1 and not keep pointing at an item that is gone.
    items->Clear();
    EXPECT_EQ(items->Count(), 0);
    EXPECT_EQ(form->Group->ItemIndex(), -1);
    for (const char* text : {"a", "b", "c", "d", "e"}) items->Add(text);
    // Selecting once more after the refill shows that the new items are connected to the index
    // like the old ones.
    form->Group->ItemIndex = 0;
    EXPECT_EQ(form->Group->ItemIndex(), 0);

    // One column, spread evenly below the caption.
    auto geometry = TestSeam::RadioItemGeometry(form->Group);
    // Fatal on failure, because the lines below index into the list.
    ASSERT_EQ(geometry.size(), 5u);
    for (std::size_t i = 1; i < geometry.size(); ++i) {
        EXPECT_EQ(geometry[i].left, geometry[0].left);
        // Each step down must equal the first one, so the five items are evenly spaced.
        EXPECT_EQ(geometry[i].top - geometry[i - 1].top, geometry[1].top - geometry[0].top);
    }
    // The last item has to end inside the group, which is 113 high.
    EXPECT_LE(geometry[4].top + geometry[4].height, 113);
}

TEST_F(PlatformTest, RightJustifiedAutoSizedLabelKeepsItsRightEdge)
{
    auto* form = MakeForm();
    TLabel* label = form->Label;
    // The right edge starts at 144 + 15 = 159 and has to stay there through every change of
    // caption.
    label->SetBounds(144, 8, 15, 19);
    label->Font = TFont{"ＭＳ Ｐゴシック", 19, fsBold | fsUnderline, clPurple};
    label->Alignment = taRightJustify;
    // The first caption is a full-width zero, the others are plain digits, so the label both
    // shrinks and grows on the way.
    const char* captions[] = {"０", "1", "9", "10", "24"};
    int previousWidth = 0;
    for (const char* caption : captions) {
        SCOPED_TRACE(caption);
        label->Caption = caption;
        EXPECT_EQ(label->Left() + label->Width(), 159);
        // The width is compared only at the step from 9 to 10, where a digit is added. Between
        // captions of equal length nothing is promised about it.
        if (std::string(caption) == "10") {
            EXPECT_GT(label->Width(), previousWidth);
        }
        previousWidth = label->Width();
    }
}

TEST_F(PlatformTest, MemoLinesAddClearAndFollowThePlayersEdits)
{
    auto* form = MakeForm();
    TStrings* lines = form->Memo->Lines;
    // An empty line counts as a line: the text shown must begin with a line break.
    lines->Add("");
    lines->Add("なすびの種をうえてみた。");
    EXPECT_EQ(TestSeam::ShownText(form->Memo), u"\nなすびの種をうえてみた。");
    lines->Clear();
    EXPECT_EQ(lines->Count(), 0);
    lines->Add("ポカポカ日和に");
    // The player's text replaces what was there. The two lines counted afterwards show that the
    // list reads the widget and does not keep a copy of what the program added.
    TestSeam::UserEditMemo(form->Memo, u"書きかえた\n二行目");
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->Strings(1), "二行目");
    // Adding after an edit appends to the player's text, giving three lines.
    lines->Add("次");
    EXPECT_EQ(lines->Count(), 3);
}

TEST_F(PlatformTest, TextIsShownAsPlainTextNeverAsMarkup)
{
    auto* form = MakeForm();
    // A Qt label left to itself guesses whether its text is markup and would draw a bold x here. A
    // name typed by the player must appear as typed.
    form->Label->Caption = "<b>x</b><img src=x>";
    EXPECT_EQ(TestSeam::ShownText(form->Label), u"<b>x</b><img src=x>");
    // Qt buttons take a single ampersand as the mark of a shortcut key, so it needs special
    // handling to be shown at all.
    form->Button->Caption = "A&B";
    EXPECT_EQ(TestSeam::ShownText(form->Button), u"A&B");
}

// Typed Unicode → code page 932 → shown Unicode.
TEST_F(PlatformTest, TextConversionAtTheQtBoundary)
{
    // The bytes in the middle are what the program works with. The text shown may differ from the
    // text typed, because several Unicode characters share one code.
    struct Case {
        std::u16string typed;
        std::string cp932;
        std::u16string shown;  // what a label then shows
    };
    // Half-width katakana take one byte each. A wave dash, U+301C, is stored as 0x81 0x60 and
    // comes back as U+FF5E. A character without a code becomes one question mark, even the emoji,
    // which takes two units in UTF-16. The string with NUL is built with its length, 3, since it
    // would otherwise end after the first letter.
    const Case cases[] = {
        {u"れおなるど", "れおなるど", u"れおなるど"},
        {u"ｶﾀｶﾅ", "\xB6\xC0\xB6\xC5", u"ｶﾀｶﾅ"},
        {u"\uFF5E", "\x81\x60", u"\uFF5E"},  // fullwidth tilde, as Windows types it
        {u"\u301C", "\x81\x60", u"\uFF5E"},  // wave dash, as Linux types it
        {u"\u2212", "\x81\x7C", u"\uFF0D"},  // minus sign
        {u"ソ\\", "\x83\x5C\x5C", u"ソ\\"},  // a trail byte that looks like a backslash
        {u"😀é", "??", u"??"},                  // nothing in code page 932
        {std::u16string(u"a\0b", 3), "ab", u"ab"},  // NUL would end the field: it never gets in
    };
    auto* form = MakeForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp932);
        TestSeam::AnswerInputBox(c.typed);
        // The text goes in through the input box and out through a label, the two places where the
        // encoding changes.
        AnsiString text = InputBox("c", "p", "d");
        EXPECT_EQ(text, c.cp932);
        form->Label->Caption = text;
        EXPECT_EQ(TestSeam::ShownText(form->Label), c.shown);
    }
}

TEST_F(PlatformTest, ScriptedBoxesAnswerAndAreRecorded)
{
    auto* form = MakeForm();
    // An empty answer stands for a cancelled box, so InputBox must return its default text.
    TestSeam::AnswerInputBox(std::nullopt);
    TestSeam::AnswerMessageBox(IDYES);
    TestSeam::AnswerMessageBox(IDNO);
    EXPECT_EQ(InputBox("命名ダイアログ", "名前", "れおなるど"), "れおなるど");
    EXPECT_EQ(MessageBoxA(form->Handle, "つづける？", "悲しいお知らせです。", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBoxA(form->Handle, "つづける？", "悲しいお知らせです。", MB_YESNO), IDNO);
    // Both message answers are used up by now. A box nobody planned for throws, where a real one
    // would wait for a player.
    EXPECT_THROW(MessageBoxA(form->Handle, "x", "y", MB_OK), TestSeam::Unanswered);
    const auto& boxes = TestSeam::ShownBoxes();
    // One input box and three message boxes: the box that threw is recorded as well.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].kind, TestSeam::BoxKind::Input);
    EXPECT_EQ(boxes[0].caption, "命名ダイアログ");
    EXPECT_EQ(boxes[0].defaultText, "れおなるど");
    EXPECT_EQ(boxes[1].owner, form->Handle());
    EXPECT_EQ(boxes[1].flags, MB_YESNO);
    EXPECT_EQ(boxes[1].text, "つづける？");
}

TEST_F(PlatformTest, RandomSourceAndClock)
{
    SeedRandomInt(42);
    int first[5];
    // The first five draws are kept. After seeding with the same number, the generator must repeat
    // them exactly.
    for (int& v : first) v = RandomInt();
    SeedRandomInt(42);
    for (int v : first) {
        int again = RandomInt();
        EXPECT_EQ(again, v);
        EXPECT_GE(again, 0);
    }
    // Five draws after each seeding. The count runs on across the second seed.
    EXPECT_EQ(TestSeam::RandomDraws(), 10u);
    EXPECT_EQ(TestSeam::Seeds(), (std::vector<std::uint32_t>{42, 42}));

    // Scripted values come back unchanged, up to the largest int. When they run out the next draw
    // throws, so a test cannot slip back to the generator unnoticed.
    TestSeam::ScriptRandom({7, 2147483647});
    EXPECT_EQ(RandomInt(), 7);
    EXPECT_EQ(RandomInt(), 2147483647);
    EXPECT_THROW(RandomInt(), TestSeam::Unanswered);

    TestSeam::FixClock(1'000'000'000);
    EXPECT_EQ(CalendarTimeSeconds(), 1'000'000'000);
}

TEST_F(PlatformTest, NumberTexts)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-42), "-42");
    // With two digits of precision, whole numbers up to 99 must come out plain, without decimals,
    // padding or an exponent.
    const std::pair<double, const char*> general[] = {{1, "1"}, {9, "9"}, {10, "10"}, {24, "24"}, {99, "99"}};
    for (auto [value, text] : general) EXPECT_EQ(FloatToStrF(value, ffGeneral, 2, 0), text) << value;
}

TEST_F(PlatformTest, LeadByteAwareWalk)
{
    // The second byte of this character, 0x5C, is also the code of the backslash. Only the lead
    // byte before it tells the two apart, so a search that looks at single bytes would find a
    // backslash that is not there. Positions count from 0.
    AnsiString text = "aソb";  // 'a', 0x83 0x5C, 'b'
    EXPECT_EQ(ByteType(text, 0), mbSingleByte);
    EXPECT_EQ(ByteType(text, 1), mbLeadByte);
    EXPECT_EQ(ByteType(text, 2), mbTrailByte);
    EXPECT_EQ(ByteType(text, 3), mbSingleByte);
}

TEST_F(PlatformTest, BitmapCopiesAreExactAndOliveIsTransparent)
{
    TBitmap source;
    source.Width = 8;
    source.Height = 8;
    // The left half is olive. In the right half, red and green give the position in steps of 30,
    // so a copied pixel tells where it came from.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) source.Canvas->SetPixel(x, y, x < 4 ? clOlive : RGB(x * 30, y * 30, 7));

    TBitmap dest;
    dest.Width = 10;
    dest.Height = 10;
    EXPECT_EQ(dest.Canvas->GetPixel(3, 3), clWhite) << "a new bitmap is white";
    // The right and bottom bounds are exclusive, so this copies 4 by 4 pixels. Source (4, 4) lands
    // at (1, 1) as RGB(120, 120, 7), source (7, 7) at (4, 4) as RGB(210, 210, 7), and (5, 5) stays
    // white.
    dest.Canvas->CopyRect(Rect(1, 1, 5, 5), source.Canvas, Rect(4, 4, 8, 8));
    EXPECT_EQ(dest.Canvas->GetPixel(1, 1), RGB(120, 120, 7));
    EXPECT_EQ(dest.Canvas->GetPixel(4, 4), RGB(210, 210, 7));
    EXPECT_EQ(dest.Canvas->GetPixel(5, 5), clWhite);
    // Only columns and rows 6 to 9 fit, which take the first four columns of the source, all
    // olive. A plain Draw copies olive like any other colour; only the image list treats it as
    // see-through.
    dest.Canvas->Draw(6, 6, &source);  // clipped at the edge
    EXPECT_EQ(dest.Canvas->GetPixel(6, 6), clOlive);
    EXPECT_EQ(dest.Canvas->GetPixel(9, 9), clOlive);

    TImageList list(nullptr, 8, 8);
    // The result is the index of the new image, 0 for the first one, which the Draw below uses.
    EXPECT_EQ(list.AddMasked(&source, clOlive), 0);
    TBitmap under;
    under.Width = 8;
    under.Height = 8;
    list.Draw(under.Canvas, 0, 0, 0);
    EXPECT_EQ(under.Canvas->GetPixel(0, 0), clWhite) << "olive leaves the picture below";
    EXPECT_EQ(under.Canvas->GetPixel(5, 2), RGB(150, 60, 7));
    // The list holds only image 0, so 1 lies just past the end and -1 before the start. Callers
    // may pass -1 for no tile.
    list.Draw(under.Canvas, 0, 0, 1);  // no such image: nothing drawn
    list.Draw(under.Canvas, 0, 0, -1);
    EXPECT_EQ(under.Canvas->GetPixel(0, 0), clWhite);
}

TEST_F(PlatformTest, ImageWithoutPictureGetsABitmapOfItsSize)
{
    struct TImageForm : TForm {
        explicit TImageForm(TComponent* owner) : TForm(owner)
        {
            Image = new TImage(this);
            Image->SetBounds(24, 16, 65, 65);
        }
        TImage* Image;
    };
    TImageForm* form = nullptr;
    Application->CreateForm(form);
    // No bitmap exists until the canvas is first asked for, so this check has to come before the
    // next line.
    EXPECT_EQ(form->Image->Picture(), nullptr);
    // Asking for the canvas creates the bitmap, in the size that SetBounds gave the image.
    TCanvas* canvas = form->Image->Canvas;
    ASSERT_NE(form->Image->Picture(), nullptr);
    EXPECT_EQ(form->Image->Picture()->Width(), 65);
    EXPECT_EQ(form->Image->Picture()->Height(), 65);
    // Asking again must return the same canvas. A new bitmap each time would lose what had been
    // drawn.
    EXPECT_EQ(canvas, form->Image->Canvas());
}

TEST_F(PlatformTest, LoadFromFileReportsMissingAndBrokenFiles)
{
    ScratchDirectory scratch;
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile("pat.bmp");
        // Reached only if no exception was thrown. FAIL also leaves the test at once.
        FAIL() << "a missing file must not load";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message, "ﾌｧｲﾙ pat.bmp は開けません");
    }
    // On Linux a directory can be opened for reading although it has no content to read. It must
    // be reported like a file that cannot be opened, not like a broken bitmap.
    std::filesystem::create_directory("back.bmp");
    EXPECT_THROW(bitmap.LoadFromFile("back.bmp"), EFOpenError);

    // Colours follow the position here too: pixel (4, 2) is 4 * 50 = 200 red and 2 * 100 = 200
    // green.
    auto good = Bmp24(5, 3, [](int x, int y) { return RGB(x * 50, y * 100, 9); });
    WriteFile("good.bmp", good);
    bitmap.LoadFromFile("good.bmp");
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.Canvas->GetPixel(4, 2), RGB(200, 200, 9));

    auto truncated = good;
    // A row of five pixels takes 15 bytes, padded to 16. Cutting off five bytes therefore removes
    // pixel data and not just padding.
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
            EXPECT_EQ(e.Message, std::string("ﾌｧｲﾙ ") + name + " は正しいビットマップではありません");
        }
    }
    // The width still comes from good.bmp, so a load has to check the whole file before it
    // replaces anything.
    EXPECT_EQ(bitmap.Width(), 5) << "a failed load leaves the bitmap as it was";
}

TEST_F(PlatformTest, WindowsGetTheSubstituteJapaneseFonts)
{
    auto* form = MakeForm();
    // The controls keep asking for the Windows faces. What is checked is the family that each name
    // is turned into.
    form->Label->Font = TFont{"ＭＳ Ｐゴシック", 19, fsBold, clPurple};
    form->Memo->Font = TFont{"ＤＦまるもじ体", 16, fsRegular, clWindowText};
    EXPECT_EQ(TestSeam::ResolvedFontFamily(form->Label), "IPAPGothic");
    EXPECT_EQ(TestSeam::ResolvedFontFamily(form->Memo), "MotoyaLMaru");
}

TEST_F(PlatformTest, FormFramesAndClosing)
{
    // Created first, so this is the main form. The second one, below, must not end the program
    // when it closes.
    auto* main = MakeForm();
    main->BorderStyle = bsSingle;
    main->ClientWidth = 346;
    main->ClientHeight = 313;
    main->Left = 192;
    main->Top = 107;
    TTestForm* second = nullptr;
    Application->CreateForm(second);
    second->BorderStyle = bsDialog;
    second->FormStyle = fsStayOnTop;
    int closes = 0;
    // The handler gets the action by reference and could change it. It starts as caHide, and since
    // it is left alone the window is hidden when closed.
    second->OnClose = [&](TObject*, TCloseAction& action) {
        ++closes;
        EXPECT_EQ(action, caHide);
    };
    auto g = TestSeam::ClientGeometry(main);
    EXPECT_EQ((std::vector<int>{g.left, g.top, g.width, g.height}), (std::vector<int>{192, 107, 346, 313}));
    EXPECT_TRUE(TestSeam::IsFixedSize(main));
    EXPECT_TRUE(TestSeam::IsStayOnTop(second));
    EXPECT_FALSE(TestSeam::IsStayOnTop(main));

    main->Show();
    second->Show();
    // The same state the main window is in while the shipping window is open.
    main->Enabled = false;
    TestSeam::UserCloseWindow(main);
    EXPECT_FALSE(Application->Terminated()) << "a disabled window cannot be closed by the player";
    TestSeam::UserCloseWindow(second);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(Application->Terminated()) << "closing a second window does not end the program";
    // Once enabled again, the same close request works, so the refusal above came from the
    // disabled state alone.
    main->Enabled = true;
    TestSeam::UserCloseWindow(main);
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(PlatformTest, ADisabledWindowIgnoresClicks)
{
    auto* form = MakeForm();
    int clicks = 0;
    form->Button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    TestSeam::UserClick(form->Button);
    form->Enabled = false;
    // The button itself was not disabled, only its window, and still the count must stay at one.
    TestSeam::UserClick(form->Button);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// The real boxes, worked as the player would, in the offscreen platform.
class RealBoxTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Switched on after the reset, so that the reset cannot undo it.
        TestSeam::UseRealBoxes(true);
    }
};

TEST_F(RealBoxTest, YesNoBoxHasNoWayOutButItsTwoButtons)
{
    auto* form = MakeForm();
    form->Show();
    for (int answer : {0, 1}) {
        std::vector<std::u16string> buttons;
        bool openAfterEscape = false, openAfterClose = false;
        // The callback is set before the call, because MessageBoxA does not return until the box
        // is answered. It tries Escape and the close button first, notes that the box is still
        // open after each, and then clicks a button so that the call can end.
        TestSeam::WhenBoxOpens([&] {
            buttons = TestSeam::ActiveBoxButtons();
            TestSeam::ActiveBoxKey(TestSeam::KeyEscape);
            openAfterEscape = TestSeam::BoxIsOpen();
            TestSeam::ActiveBoxCloseButton();
            openAfterClose = TestSeam::BoxIsOpen();
            TestSeam::ActiveBoxClick(answer);
        });
        int result = MessageBoxA(form->Handle, "つづける？", "悲しいお知らせです。", MB_YESNO);
        SCOPED_TRACE(answer);
        EXPECT_TRUE(openAfterEscape);
        EXPECT_TRUE(openAfterClose);
        EXPECT_EQ(buttons, (std::vector<std::u16string>{u"はい(&Y)", u"いいえ(&N)"}));
        // Button 0 is yes and button 1 is no, in the order of the labels checked above.
        EXPECT_EQ(result, answer == 0 ? IDYES : IDNO);
    }
}

TEST_F(RealBoxTest, OkBoxAnswersOk)
{
    auto* form = MakeForm();
    std::vector<std::u16string> buttons;
    TestSeam::WhenBoxOpens([&] {
        buttons = TestSeam::ActiveBoxButtons();
        // With a single button there is only one possible answer, so Escape closes this box and
        // counts as OK.
        TestSeam::ActiveBoxKey(TestSeam::KeyEscape);
    });
    EXPECT_EQ(MessageBoxA(form->Handle, "グゥグゥ・・・", "おしゃべり", MB_OK), IDOK);
    EXPECT_EQ(buttons.size(), 1u);
}

TEST_F(RealBoxTest, InputBoxReturnsTheEditLineOnOkAndTheDefaultOtherwise)
{
    struct Case {
        const char* what;
        // What the player does while the box is open. Each action has to close the box, or
        // InputBox would not return.
        std::function<void()> player;
        AnsiString result;
    };
    const Case cases[] = {
        {"OK unedited", [] { TestSeam::ActiveBoxClick(0); }, "れおなるど"},
        {"typed and OK",
         [] {
             // The wave dash typed here and the tilde expected below are different Unicode
             // characters with one code in page 932, so the text passes through the same
             // conversion as a scripted answer.
             TestSeam::ActiveBoxType(u"なす〜");
             TestSeam::ActiveBoxClick(0);
         },
         "なす～"},
        {"typed, then cancel",
         [] {
             // The typed text must be thrown away: cancelling returns the default, not what stands
             // in the edit line.
             TestSeam::ActiveBoxType(u"ぽち");
             TestSeam::ActiveBoxClick(1);
         },
         "れおなるど"},
        {"Escape", [] { TestSeam::ActiveBoxKey(TestSeam::KeyEscape); }, "れおなるど"},
        {"close box", [] { TestSeam::ActiveBoxCloseButton(); }, "れおなるど"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::u16string> buttons;
        TestSeam::WhenBoxOpens([&] {
            buttons = TestSeam::ActiveBoxButtons();
            c.player();
        });
        EXPECT_EQ(InputBox("命名ダイアログ", "名前をつけてあげて。", "れおなるど"), c.result);
        // Fatal on failure, because the next line reads the second button.
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[1], u"キャンセル");
    }
}

}  // namespace
