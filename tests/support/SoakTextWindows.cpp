// The Unicode of a code page 932 text, from Windows' code page functions
// over the whole text at once: not through the program's own conversion,
// which goes a character at a time.
#include <windows.h>

#include "tests/support/SoakText.h"

namespace soak {

// Where the text holds a byte sequence that is no character (or a cut-off
// one at the end), a U+FFFD stands for its first byte and the conversion
// goes on after it.
std::u16string FromCp932(const AnsiString& text)
{
    std::u16string result;
    std::size_t at = 0;
    while (at < text.size()) {
        // The longest run from here that converts whole.
        std::size_t end = text.size();
        int count = 0;
        while (end > at && (count = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data() + at,
                                                        static_cast<int>(end - at), nullptr, 0)) <= 0)
            --end;
        if (end == at) {
            result += u'\uFFFD';
            ++at;
            continue;
        }
        std::wstring wide(static_cast<std::size_t>(count), L'\0');
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.data() + at, static_cast<int>(end - at), wide.data(),
                            count);
        result.append(wide.begin(), wide.end());
        at = end;
    }
    return result;
}

}  // namespace soak
