// What a screen reader hears beyond what Windows finds by itself: the
// accessibility annotations of Windows (IAccPropServices) name a control,
// describe it, give it a role, or keep it unheard. Where Windows offers no
// annotations (Wine has none), the controls keep what Windows tells of them
// by itself: their class's role and their text.
#include <initguid.h>

#include "platform/win32/Widgets.h"

#include <oleacc.h>

#include "platform/win32/Backend.h"

namespace native {

namespace {

IAccPropServices* Services()
{
    static IAccPropServices* services = [] {
        IAccPropServices* made = nullptr;
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                    reinterpret_cast<void**>(&made))))
            made = nullptr;
        return made;
    }();
    return services;
}

void SetInt(HWND window, const MSAAPROPID& property, long value)
{
    IAccPropServices* services = Services();
    if (!services) return;
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = value;
    services->SetHwndProp(window, OBJID_CLIENT, CHILDID_SELF, property, variant);
}

// The annotation is `value`; an empty one leaves Windows' own again.
void Annotate(HWND window, MSAAPROPID property, std::u16string& told, const std::u16string& value)
{
    if (value == told) return;
    told = value;
    IAccPropServices* services = Services();
    if (!services) return;
    if (value.empty()) services->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &property, 1);
    else services->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, property, WideText(value));
}

}  // namespace

void AnnotateRole(HWND window, long role) { SetInt(window, PROPID_ACC_ROLE, role); }

}  // namespace native

using namespace native;

void Win32Backend::SetAccessibleName(TWidget widget, const std::u16string& name)
{
    if (Record* control = RecordOf(widget)) Annotate(control->window, PROPID_ACC_NAME, control->accessibleName, name);
}

void Win32Backend::SetAccessibleDescription(TWidget widget, const std::u16string& description)
{
    if (Record* control = RecordOf(widget))
        Annotate(control->window, PROPID_ACC_DESCRIPTION, control->accessibleDescription, description);
}

void Win32Backend::SetHeard(TWidget widget, bool heard)
{
    Record* control = RecordOf(widget);
    if (!control || control->unheard == !heard) return;
    control->unheard = !heard;
    if (control->unheard) return SetInt(control->window, PROPID_ACC_STATE, STATE_SYSTEM_INVISIBLE);
    MSAAPROPID state = PROPID_ACC_STATE;
    if (IAccPropServices* services = Services())
        services->ClearHwndProps(control->window, OBJID_CLIENT, CHILDID_SELF, &state, 1);
}
