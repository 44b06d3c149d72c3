/*
 * Keeps one table from the core's widget numbers to their entries: Remember starts an entry
 * afresh, Shown and QtWidget look it up, and Forget removes it.
 */
#include "platform/qt/WidgetMap.h"

#include <map>

namespace {

std::map<TWidget, TShownWidget>& Widgets()
{
    static std::map<TWidget, TShownWidget> widgets;
    return widgets;
}

}  // namespace

void Remember(TWidget widget, QWidget* shownBy, TWidget form)
{
    TShownWidget& shown = Widgets()[widget];
    shown = {};
    shown.widget = shownBy;
    shown.form = form;
}

TShownWidget* Shown(TWidget widget)
{
    auto found = Widgets().find(widget);
    // The QPointer turns null when Qt deletes the widget, so such an entry counts as none.
    return found == Widgets().end() || !found->second.widget ? nullptr : &found->second;
}

QWidget* QtWidget(TWidget widget)
{
    TShownWidget* shown = Shown(widget);
    return shown ? shown->widget.data() : nullptr;
}

void Forget(TWidget widget)
{
    std::erase_if(Widgets(),
                  [widget](const auto& entry) { return entry.first == widget || entry.second.form == widget; });
}
