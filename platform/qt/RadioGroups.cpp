// The radio groups: a group box, its items radio buttons placed where the
// core says.
#include <QButtonGroup>
#include <QGroupBox>

#include "platform/core/PlayerInput.h"
#include "platform/qt/Backend.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Text.h"
#include "platform/qt/WidgetMap.h"
#include "platform/qt/Windows.h"

namespace {

QButtonGroup* Buttons(const TShownWidget& group) { return group.widget->findChild<QButtonGroup*>(); }

// Tab stops at the checked item only (the first while none is); the arrow
// keys move the check, and the stop with it.
void UpdateTabStop(TWidget group)
{
    TShownWidget* shown = Shown(group);
    if (!shown) return;
    QAbstractButton* stop = Buttons(*shown)->checkedButton();
    if (!stop && !shown->items.empty()) stop = shown->items.front();
    for (QRadioButton* item : shown->items) item->setFocusPolicy(item == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// The items take the group's place in its window's tab chain.
void ItemsChanged(TWidget group)
{
    UpdateTabStop(group);
    if (TShownWidget* shown = Shown(group)) ChainTabStops(shown->form);
}

}  // namespace

QWidget* MakeRadioGroup(QWidget* window, TWidget group, const TControlView& view)
{
    auto* box = new QGroupBox(PlainCaption(view.text), window);
    auto* buttons = new QButtonGroup(box);
    buttons->setExclusive(true);
    QObject::connect(buttons, &QButtonGroup::buttonToggled, [group] { UpdateTabStop(group); });
    // A click or an arrow key: the player's choice, which the core checks
    // (CheckItem) or not.
    QObject::connect(buttons, &QButtonGroup::idClicked, [group](int index) { PlayerChoose(group, index); });
    return box;
}

void QtBackend::AddItem(TWidget group, const std::u16string& text)
{
    TShownWidget* shown = Shown(group);
    if (!shown) return;
    auto* item = new QRadioButton(PlainCaption(text), shown->widget);
    item->setFont(shown->widget->font());
    Buttons(*shown)->addButton(item, static_cast<int>(shown->items.size()));
    shown->items.push_back(item);
    if (shown->widget->isVisible()) item->show();
    ItemsChanged(group);
}

void QtBackend::ClearItems(TWidget group)
{
    TShownWidget* shown = Shown(group);
    if (!shown) return;
    for (QRadioButton* item : std::exchange(shown->items, {})) delete item;
    ItemsChanged(group);
}

void QtBackend::PlaceItems(TWidget group, const std::vector<TBounds>& items)
{
    TShownWidget* shown = Shown(group);
    if (!shown) return;
    for (std::size_t i = 0; i < items.size() && i < shown->items.size(); ++i) {
        const TBounds& at = items[i];
        shown->items[i]->setGeometry(at.left, at.top, at.width, at.height);
        FitCaptionToWidth(shown->items[i], shown->font);
    }
}

void QtBackend::CheckItem(TWidget group, int index)
{
    TShownWidget* shown = Shown(group);
    if (!shown) return;
    if (index >= 0 && index < static_cast<int>(shown->items.size())) {
        shown->items[static_cast<std::size_t>(index)]->setChecked(true);
    } else if (QAbstractButton* checked = Buttons(*shown)->checkedButton()) {
        // An exclusive group keeps one item checked.
        QButtonGroup* buttons = Buttons(*shown);
        buttons->setExclusive(false);
        checked->setChecked(false);
        buttons->setExclusive(true);
    }
}
