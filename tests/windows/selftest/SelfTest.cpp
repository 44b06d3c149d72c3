// The cross-built GoogleTest and the runtime it is linked with, under
// Wine: what the Windows build's tests lean on. One case here fails on
// purpose; it is disabled, and the test that runs it checks that a failure
// reaches the exit status.
#include <windows.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

std::wstring FromCodePage932(const std::string& bytes)
{
    int length =
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

std::string ToCodePage932(const std::wstring& text)
{
    BOOL lossy = FALSE;
    int length = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, &lossy);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, &lossy);
    return lossy ? std::string("(lossy)") : bytes;
}

// The game's texts are code page 932 and converted by name, so they come
// out right whatever the ANSI code page is; the test prefix's is not 932.
TEST(WindowsRuntime, CodePage932ConvertsWithoutAJapaneseAnsiCodePage)
{
    EXPECT_NE(GetACP(), 932u);
    const std::string name = "\x82\xdb\x82\xc4\x82\xe8\x82\xf1\x82\xb1";  // ぽてりんこ
    EXPECT_EQ(FromCodePage932(name), L"ぽてりんこ");
    EXPECT_EQ(ToCodePage932(L"ぽてりんこ"), name);
    // A trail byte of 0x5C is no backslash.
    EXPECT_EQ(FromCodePage932("\x95\x5c\x8e\xa6"), L"表示");
    // Half-width katakana, as in the game's messages.
    EXPECT_EQ(FromCodePage932("\xcc\xa7\xb2\xd9"), L"ﾌｧｲﾙ");
}

TEST(WindowsRuntime, ThreadsMutexesAndConditionVariables)
{
    std::mutex mutex;
    std::condition_variable changed;
    int value = 0;
    std::thread worker([&] {
        std::lock_guard lock(mutex);
        value = 42;
        changed.notify_one();
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return value != 0; });
    }
    worker.join();
    EXPECT_EQ(value, 42);
}

int Throws(int depth)
{
    if (depth == 0) throw std::runtime_error("ぽてりんこ");
    return Throws(depth - 1) + 1;
}

TEST(WindowsRuntime, ExceptionsUnwindThroughFrames)
{
    try {
        Throws(5);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ぽてりんこ");
    }
}

TEST(DeliberatelyFailing, DISABLED_Fails) { EXPECT_EQ(1 + 1, 3) << "this case fails on purpose"; }

}  // namespace
