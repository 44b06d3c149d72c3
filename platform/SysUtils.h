// Exceptions and number formatting of the component library.
// Texts are code page 932 byte strings (AnsiString) throughout.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

using AnsiString = std::string;

class Exception {
public:
    explicit Exception(AnsiString message) : Message(std::move(message)) {}
    virtual ~Exception() = default;
    AnsiString Message;
};

// A file that cannot be opened: "ﾌｧｲﾙ <name> は開けません".
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file that opens but is not a whole, valid Windows bitmap: "ﾌｧｲﾙ <name>
// は正しいビットマップではありません", or "ﾌｧｲﾙ <name> は画像が大きすぎます"
// for a valid one whose picture is over the size limit.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

AnsiString IntToStr(int value);

enum TFloatFormat { ffGeneral };
// ffGeneral, the one format there is: `precision` (1 to 18) significant
// digits, trailing zeros and a trailing decimal point removed; fixed
// notation while the digits before the point are no more than `precision`
// and the value is at least 0.00001 (or 0), else scientific ("1.2E5",
// "1E-7") with at least `digits` (0 to 4) digits in the exponent.
AnsiString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Code page 932 is a double-byte code: a trail byte may look like an ASCII
// character (0x5C), so text is only ever walked through these helpers.
enum TMbcsByteType { mbSingleByte, mbLeadByte, mbTrailByte };
bool IsLeadByte(char byte);
// The type of the byte at `index`, found by walking from the start.
TMbcsByteType ByteType(const AnsiString& text, std::size_t index);
