#include "platform/core/Boxes.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/core/Access.h"
#include "platform/core/Backend.h"
#include "platform/core/Cp932.h"
#include "platform/core/Hooks.h"
#include "platform/core/OneLine.h"
#include "platform/core/Platform.h"
#include "platform/core/PlayerInput.h"

namespace {

struct BoxState {
    std::optional<TOpenBox> open;
    unsigned serial = 0;  // counts the boxes opened
    bool shown = false;  // by the backend, which closes it again
    bool endsProgram = false;  // WinMain has returned: its answer ends the program
};

BoxState& Box()
{
    static BoxState state;
    return state;
}

TWidget OwnerWidget(TForm* owner)
{
    if (!owner) return 0;
    TCoreAccess::MakeWindow(*owner);
    return TCoreAccess::Widget(*owner);
}

// What the player answers who wants to be rid of the box: its escape
// answer, or its last button (No) where it has none.
int Dismissal(TBoxKind kind)
{
    const TBoxLook& look = LookOf(kind);
    return look.escape ? *look.escape : look.buttons.back().result;
}

bool Answers(TBoxKind kind, int result)
{
    const TBoxLook& look = LookOf(kind);
    return look.escape == result || std::any_of(look.buttons.begin(), look.buttons.end(),
                                                [result](const TBoxButton& b) { return b.result == result; });
}

}  // namespace

const TBoxLook& LookOf(TBoxKind kind)
{
    static const TBoxLook ok{{{u"OK", IDOK}}, IDOK, false, false};
    static const TBoxLook yesNo{{{u"はい(&Y)", IDYES}, {u"いいえ(&N)", IDNO}}, std::nullopt, false, false};
    static const TBoxLook input{{{u"OK", IDOK}, {u"キャンセル", IDCANCEL}}, IDCANCEL, false, true};
    static const TBoxLook error{{{u"OK", IDOK}}, IDOK, true, false};
    switch (kind) {
    case TBoxKind::YesNo: return yesNo;
    case TBoxKind::Input: return input;
    case TBoxKind::Error: return error;
    case TBoxKind::Ok: break;
    }
    return ok;
}

const TOpenBox* OpenBoxNow() { return Box().open ? &*Box().open : nullptr; }

bool BoxIsOpen() { return Box().open.has_value(); }

void OpenBox(const TOpenBox& box)
{
    BoxState& state = Box();
    if (state.open) throw std::logic_error("a box was asked for while another is open");
    state.open = box;
    const unsigned serial = ++state.serial;
    state.shown = false;
    try {
        if (Hooks().answerBox && Hooks().answerBox(box)) return;
    } catch (...) {
        // The script had no answer: the box goes, unanswered.
        DropOpenBox();
        throw;
    }
    TBackend* backend = CurrentBackend();
    if (!backend) {
        if (box.kind == TBoxKind::Error && !Hooks().boxOpened) {
            // Windowless, the error goes where a console program's would.
            std::fprintf(stderr, "%s\n", Utf8FromCp932(box.caption + ": " + box.text).c_str());
            AnswerBox(IDOK);
            return;
        }
        BoxOpened();
        // Windowless, a box left open is answered as a player who wants
        // to be rid of it would: OK, No, or the default text.
        if (state.open && state.serial == serial) AnswerBox(Dismissal(box.kind));
        return;
    }
    const TWidget owner = OwnerWidget(box.owner);
    state.shown = true;
    backend->ShowBox(owner, {box.kind, &LookOf(box.kind), Utf16FromCp932(box.caption), Utf16FromCp932(box.text),
                             Utf16FromCp932(box.defaultText)});
    BoxOpened();
}

void DropOpenBox()
{
    BoxState& state = Box();
    if (!state.open) return;
    state.open.reset();
    if (state.shown)
        if (TBackend* backend = CurrentBackend()) backend->CloseBox();
    state.shown = false;
}

void AnswerBox(int result, const std::optional<std::u16string>& typed)
{
    BoxState& state = Box();
    if (!state.open) return;
    if (!Answers(state.open->kind, result)) throw std::logic_error("the box has no such answer");
    const TOpenBox box = *state.open;
    DropOpenBox();
    TBoxAnswer answer{result, {}};
    if (box.kind == TBoxKind::Input) {
        // Whatever way a name arrives, typed, pasted or scripted, it keeps
        // to one line and becomes code page 932 here, the same for every
        // backend.
        answer.Text = result == IDOK && typed ? Cp932FromUtf16(OneLine(*typed)) : box.defaultText;
    }
    if (box.then) RunHandler([&] { box.then(answer, box.data); });
    // What was posted while the box was open may run now.
    ResumePosted();
    if (state.endsProgram && !BoxIsOpen() && Application) Application->Terminate();
}

void EndWithOpenBox()
{
    // A loop of the system's own (a browser's) answers it as any other.
    if (!BoxIsOpen() || (Application && TCoreAccess::LoopEntered(*Application))) return;
    Box().endsProgram = true;
    if (TBackend* backend = CurrentBackend()) backend->RunMessageLoop();
}

void MessageBoxA(HWND owner, const char* text, const char* caption, UINT type, TAnswered then, int data)
{
    OpenBox({type == MB_YESNO ? TBoxKind::YesNo : TBoxKind::Ok,
             owner ? TForm::FromHandle(owner) : nullptr,
             caption,
             text,
             {},
             then,
             data});
}

// The box belongs to the main window, which exists (still hidden) while
// it is being created.
void InputBox(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText, TAnswered then,
              int data)
{
    OpenBox(
        {TBoxKind::Input, Application ? Application->MainForm() : nullptr, caption, prompt, defaultText, then, data});
}
