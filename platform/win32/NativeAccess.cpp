// What a screen reader hears beyond what Windows finds by itself: the
// accessibility annotations of Windows (IAccPropServices) name a control,
// describe it, give it a role, or keep it unheard. Where Windows offers no
// annotations (Wine has none), the controls keep what Windows tells of them
// by itself: their class's role and their text.
#include <initguid.h>

#include <oleacc.h>

#include "platform/win32/NativeShared.h"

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

void SetString(HWND window, const MSAAPROPID& property, const std::u16string& value)
{
    if (IAccPropServices* services = Services())
        services->SetHwndPropStr(window, OBJID_CLIENT, CHILDID_SELF, property, Wide(value).c_str());
}

}  // namespace

void AnnotateRole(HWND window, long role)
{
    IAccPropServices* services = Services();
    if (!services) return;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = role;
    services->SetHwndProp(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, value);
}

void SetAccessibleName(Window control, const std::u16string& name)
{
    SetString(static_cast<HWND>(control), PROPID_ACC_NAME, name);
}

void SetAccessibleDescription(Window control, const std::u16string& description)
{
    SetString(static_cast<HWND>(control), PROPID_ACC_DESCRIPTION, description);
}

void SetAccessibleHidden(Window control, bool hidden)
{
    IAccPropServices* services = Services();
    if (!services) return;
    HWND window = static_cast<HWND>(control);
    if (!hidden) {
        MSAAPROPID state = PROPID_ACC_STATE;
        services->ClearHwndProps(window, OBJID_CLIENT, CHILDID_SELF, &state, 1);
        return;
    }
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = STATE_SYSTEM_INVISIBLE;
    services->SetHwndProp(window, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_STATE, value);
}

}  // namespace native
