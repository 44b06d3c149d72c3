// Code page 932 string literals, converted while compiling: "ぽてりんこ"_sj
// is the code page 932 bytes of the UTF-8 literal, a zero-terminated
// `const char[N]` constant that behaves as a string literal of those bytes,
// the same whichever compiler builds it. A character that code page 932
// lacks, or bytes that are not UTF-8, fail to compile.
//
// FillField fills the fixed-size text fields of the constant tables; a text
// too long for its field fails to compile as well.
#pragma once

#include <cstddef>

#include "platform/Cp932Table.h"

namespace cp932 {

// Reached only when a literal cannot be converted; being no constant
// expression, it stops the compilation with its name in the message.
void the_literal_is_not_UTF_8();
void the_literal_holds_a_character_code_page_932_lacks();

// The UTF-8 literal, as a template argument.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N];
    constexpr Utf8Literal(const char (&literal)[N])
    {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = literal[i];
    }
};

// Decodes the UTF-8 sequence at `at`, moving `at` past it.
constexpr char32_t NextCharacter(const char* text, std::size_t size, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int length = first < 0x80             ? 1
                 : (first & 0xE0) == 0xC0 ? 2
                 : (first & 0xF0) == 0xE0 ? 3
                 : (first & 0xF8) == 0xF0 ? 4
                                          : 0;
    if (length == 0 || at + length > size) the_literal_is_not_UTF_8();
    char32_t c = length == 1 ? first : length == 2 ? first & 0x1F : length == 3 ? first & 0x0F : first & 0x07;
    for (int k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) the_literal_is_not_UTF_8();
        c = c << 6 | (byte(at + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) the_literal_is_not_UTF_8();
    at += static_cast<std::size_t>(length);
    return c;
}

// The number of code page 932 bytes of the literal, its zero included.
template <std::size_t N>
constexpr std::size_t EncodedSize(const Utf8Literal<N>& literal)
{
    std::size_t size = 1;
    for (std::size_t at = 0; at + 1 < N;) {
        const int code = Encode(NextCharacter(literal.bytes, N - 1, at));
        if (code < 0) the_literal_holds_a_character_code_page_932_lacks();
        size += code > 0xFF ? 2 : 1;
    }
    return size;
}

template <std::size_t M>
struct EncodedText {
    char bytes[M];
};

template <std::size_t M, std::size_t N>
constexpr EncodedText<M> EncodeLiteral(const Utf8Literal<N>& literal)
{
    EncodedText<M> out{};
    std::size_t put = 0;
    for (std::size_t at = 0; at + 1 < N;) {
        const int code = Encode(NextCharacter(literal.bytes, N - 1, at));
        if (code > 0xFF) out.bytes[put++] = static_cast<char>(code >> 8);
        out.bytes[put++] = static_cast<char>(code & 0xFF);
    }
    out.bytes[put] = '\0';
    return out;
}

// One constant array for each literal, shared by all its uses.
template <Utf8Literal literal>
inline constexpr EncodedText<EncodedSize(literal)> Converted = EncodeLiteral<EncodedSize(literal)>(literal);

}  // namespace cp932

#if defined(__clang__) && __clang_major__ < 16
// Clang before 16 crashes whenever it prints an expression that calls a
// string literal operator template of class type, even in a note it builds
// and drops; its GNU form, a pack of chars, prints safely.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
template <typename Char, Char... utf8>
consteval const auto& operator""_sj()
{
    constexpr cp932::Utf8Literal<sizeof...(utf8) + 1> literal({utf8..., '\0'});
    return cp932::Converted<literal>.bytes;
}
#pragma clang diagnostic pop
#else
template <cp932::Utf8Literal literal>
consteval const auto& operator""_sj()
{
    return cp932::Converted<literal>.bytes;
}
#endif

// Copies a code page 932 text into a fixed-size field of a record that the
// constant tables fill, zeros after it. A text longer than the field (its
// zero byte included) fails to compile.
template <std::size_t Field, std::size_t N>
constexpr void FillField(char (&field)[Field], const char (&text)[N])
{
    static_assert(N <= Field, "the text does not fit its field");
    for (std::size_t i = 0; i < Field; ++i) field[i] = i < N ? text[i] : '\0';
}
