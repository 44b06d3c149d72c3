/*
 * Maps forms and controls to their Qt widgets: WidgetOf only looks, while MadeWidget has the
 * form's controls made before it looks.
 */
#include "platform/qt/robot/Widgets.h"

#include "platform/core/Access.h"
#include "platform/qt/WidgetMap.h"

QWidget* WidgetOf(const TForm& form) { return QtWidget(TCoreAccess::Widget(form)); }

QWidget* WidgetOf(const TControl& control) { return QtWidget(TCoreAccess::Widget(control)); }

std::vector<QRadioButton*> RadioItems(TRadioGroup* group)
{
    TShownWidget* shown = Shown(TCoreAccess::Widget(*group));
    // A group with no shown widget yields an empty list.
    return shown ? shown->items : std::vector<QRadioButton*>();
}

QWidget* MadeWidget(TForm* form)
{
    TCoreAccess::MakeControls(*form);
    return WidgetOf(*form);
}

QWidget* MadeWidget(TControl* control)
{
    // With no form nothing is made, so the lookup below can still give null.
    if (TForm* form = TCoreAccess::Form(*control)) TCoreAccess::MakeControls(*form);
    return WidgetOf(*control);
}
