/*
 * Lets a plain widget carry an accessible role, or be left out of its parent's accessible
 * children, with both marks stored as dynamic properties on the widget itself. Setting the first
 * role installs a factory with Qt. When Qt later asks for a widget's interface, the factory
 * answers for widgets holding the role property, and that interface reads the properties afresh on
 * each call.
 */
#include "platform/qt/Accessible.h"

#include <QAccessibleWidget>

namespace {

constexpr char RoleProperty[] = "potterinkoAccessibleRole";
constexpr char ReadWithOtherProperty[] = "potterinkoReadWithOther";

// A widget with a role of our choosing, whose children leave out those read
// as part of another's name.
class RoleWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override
    {
        return static_cast<QAccessible::Role>(widget()->property(RoleProperty).toInt());
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        QList<QWidget*> children = Children();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An object that is no widget casts to null, which is never in the list, so it gives -1 as
        // well.
        return child ? static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> Children() const
    {
        QList<QWidget*> children;
        // Indexes count only the children kept here: of A, B and C with B marked, C has index 1.
        for (QObject* object : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(object);
                w && !w->isWindow() && !w->property(ReadWithOtherProperty).toBool())
                children.append(w);
        return children;
    }
};

QAccessibleInterface* RoleWidgetFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Null leaves the object to Qt's other factories, so a widget without a role keeps its usual
    // interface.
    if (!widget || !widget->property(RoleProperty).isValid()) return nullptr;
    return new RoleWidget(widget);
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(RoleWidgetFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(RoleProperty, static_cast<int>(role));
}

void SetReadWithOther(QWidget* widget, bool readWithOther)
{
    widget->setProperty(ReadWithOtherProperty, readWithOther);
}
