// The memos: a plain text edit each, which the player may type into.
#include <QPlainTextEdit>

#include "platform/core/PlayerInput.h"
#include "platform/qt/Backend.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/Text.h"
#include "platform/qt/WidgetMap.h"

namespace {

bool programWrites = false;  // while the program, not the player, changes a memo's text

// The program's text, not the player's.
template <class Write>
void WriteProgramText(TWidget memo, Write write)
{
    auto* edit = QtWidgetAs<QPlainTextEdit>(memo);
    if (!edit) return;
    programWrites = true;
    write(edit);
    programWrites = false;
}

}  // namespace

QWidget* MakeMemo(QWidget* window, TWidget memo, const TControlView& view)
{
    auto* edit = new QPlainTextEdit(window);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in the component library's memo.
    edit->setTabChangesFocus(true);
    edit->setPlainText(FromUtf16(view.text));
    QObject::connect(edit, &QPlainTextEdit::textChanged, [memo, edit] {
        if (!programWrites) PlayerEdit(memo, edit->toPlainText().toStdU16String());
    });
    return edit;
}

void QtBackend::SetMemoText(TWidget memo, const std::u16string& text)
{
    WriteProgramText(memo, [&](QPlainTextEdit* edit) { edit->setPlainText(FromUtf16(text)); });
}

void QtBackend::AppendMemoLine(TWidget memo, const std::u16string& line)
{
    WriteProgramText(memo, [&](QPlainTextEdit* edit) { edit->appendPlainText(FromUtf16(line)); });
}
