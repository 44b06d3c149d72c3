// The Windows code page functions for code page 932, one code or one
// character at a time, as the program once called them.
#include <windows.h>

#include "tests/support/Cp932Reference.h"

namespace cp932_reference {

// Wine, which answers for Windows' functions with tables of its own, says
// so through an export of its ntdll that Windows lacks.
System Which()
{
    static const System system = [] {
        HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") ? System::Wine : System::Windows;
    }();
    return system;
}

std::optional<char32_t> Decode(const std::string& code)
{
    wchar_t wide[2];
    const int count =
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, code.data(), static_cast<int>(code.size()), wide, 2);
    if (count != 1) return std::nullopt;
    return static_cast<char32_t>(wide[0]);
}

std::optional<std::string> Encode(char32_t character)
{
    const wchar_t wide = static_cast<wchar_t>(character);
    if (character > 0xFFFF) return std::nullopt;
    char out[4];
    BOOL usedDefault = FALSE;
    const int count = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, out, sizeof out, nullptr, &usedDefault);
    if (count <= 0 || usedDefault) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(count));
}

}  // namespace cp932_reference
