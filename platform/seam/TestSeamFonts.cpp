// The test seam's look at the fonts the windows ask for.
#include <QWidget>

#include "platform/TestSeam.h"
#include "platform/qt/Text.h"
#include "platform/qt/Widgets.h"

namespace TestSeam {

namespace {

// Asks the widget, and its children that hold a font of their own, for
// `family`, keeping size and style.
void AskForFamily(QWidget* widget, const QString& family)
{
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (child->testAttribute(Qt::WA_SetFont)) AskForFamily(child, family);
}

}  // namespace

std::string RequestedFontFamily(TControl* control) { return control->Widget().widget->font().family().toStdString(); }

Grab GrabAskingByDesignName(TForm* form, const std::vector<std::pair<std::string, std::string>>& substitutions)
{
    for (const auto& [name, family] : substitutions) QFont::insertSubstitution(ToQt(name), QString::fromStdString(family));
    AskForFamily(form->Impl().widget, ToQt(form->Impl().font.Name));
    for (TControl* control : form->Impl().controls) AskForFamily(control->Widget().widget, ToQt(control->Widget().font.Name));
    Grab grab = GrabWindow(form);
    for (const auto& substitution : substitutions) QFont::removeSubstitutions(ToQt(substitution.first));
    return grab;
}

}  // namespace TestSeam
