/*
 * Turns a box that reports through a callback into a call that returns its answer. Both AnswerOf
 * overloads clear one shared slot, open the box with Keep as its callback, then empty the slot
 * through Kept, which throws if Keep has not run.
 */
#include "tests/support/BoxAnswers.h"

#include <optional>
#include <utility>

#include "platform/seam/TestSeam.h"

namespace {

std::optional<TBoxAnswer>& Given()
{
    static std::optional<TBoxAnswer> given;
    return given;
}

void Keep(const TBoxAnswer& answer, int) { Given() = answer; }

TBoxAnswer Kept()
{
    if (!Given()) throw TestSeam::Unanswered("the box is still open");
    return *std::exchange(Given(), std::nullopt);
}

}  // namespace

int AnswerOf(HWND owner, const char* text, const char* caption, UINT type)
{
    Given().reset();
    MessageBoxA(owner, text, caption, type, Keep);
    return Kept().Result;
}

AnsiString AnswerOf(const AnsiString& caption, const AnsiString& prompt, const AnsiString& defaultText)
{
    Given().reset();
    InputBox(caption, prompt, defaultText, Keep);
    return Kept().Text;
}
