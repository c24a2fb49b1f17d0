#include "win32/messages.h"

#include "win32/errors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Formatted(DWORD flags, DWORD code, const DWORD_PTR* arguments, DWORD* error)
{
    std::u16string text(512, u'\0');
    SetLastError(0);
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | flags, nullptr, code, 0, text.data(),
                       static_cast<DWORD>(text.size()), reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(arguments)));
    *error = GetLastError();
    text.resize(n);
    return text;
}

// A text's inserts stay with IGNORE_INSERTS, are filled from an array of
// texts, and without one the call fails rather than show them unfilled.
TEST(FormatMessage, InsertsAreKeptFilledOrRefused)
{
    const std::u16string file = u"C:\\drivers\\vessa_ps.dll", number = u"D8", source = u"System";
    const DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>(file.c_str()),
                                   reinterpret_cast<DWORD_PTR>(source.c_str())};
    const DWORD_PTR two[] = {reinterpret_cast<DWORD_PTR>(number.c_str()), reinterpret_cast<DWORD_PTR>(source.c_str())};
    DWORD error = 0;
    EXPECT_EQ(Formatted(FORMAT_MESSAGE_IGNORE_INSERTS, ERROR_BAD_EXE_FORMAT, nullptr, &error),
              u"%1 is not a valid Win32 application.\r\n");
    EXPECT_EQ(Formatted(FORMAT_MESSAGE_ARGUMENT_ARRAY, ERROR_BAD_EXE_FORMAT, arguments, &error),
              u"C:\\drivers\\vessa_ps.dll is not a valid Win32 application.\r\n");
    EXPECT_EQ(Formatted(FORMAT_MESSAGE_ARGUMENT_ARRAY, ERROR_MR_MID_NOT_FOUND, two, &error),
              u"The system cannot find message text for message number 0xD8 in the message file for System.\r\n");
    // A text without inserts needs no arguments.
    EXPECT_EQ(Formatted(FORMAT_MESSAGE_ARGUMENT_ARRAY, ERROR_ACCESS_DENIED, nullptr, &error), u"Access is denied.\r\n");
    // An HRESULT of a system error has the error's text.
    EXPECT_EQ(Formatted(FORMAT_MESSAGE_ARGUMENT_ARRAY, 0x800700D8, arguments, &error),
              u"This version of C:\\drivers\\vessa_ps.dll is not compatible with the version of Windows you're "
              u"running. Check your computer's system information and then contact the software publisher.\r\n");
    EXPECT_EQ(Formatted(FORMAT_MESSAGE_IGNORE_INSERTS, 0x80040005, nullptr, &error), u"");
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
    EXPECT_EQ(Formatted(0, ERROR_BAD_EXE_FORMAT, nullptr, &error), u"");
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(Formatted(FORMAT_MESSAGE_ARGUMENT_ARRAY, ERROR_BAD_EXE_FORMAT, nullptr, &error), u"");
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// A message's text: inserts filled with what the error is about, else "the
// file" with the text begun in capitals, and whole however long the insert.
TEST(SystemMessageText, FillsItsInsertsWhateverTheirLength)
{
    EXPECT_EQ(winsim::SystemMessageText(ERROR_BAD_EXE_FORMAT, u"/drivers/vessa_ps.dll"),
              u"/drivers/vessa_ps.dll is not a valid Win32 application.");
    EXPECT_EQ(winsim::SystemMessageText(ERROR_BAD_EXE_FORMAT), u"The file is not a valid Win32 application.");
    EXPECT_EQ(winsim::SystemMessageText(ERROR_ACCESS_DENIED, u"x"), u"Access is denied.");
    const std::u16string longPath = u"/" + std::u16string(5000, u'd') + u"/vessa_ps.dll";
    EXPECT_EQ(winsim::SystemMessageText(ERROR_BAD_EXE_FORMAT, longPath),
              longPath + u" is not a valid Win32 application.");
    EXPECT_EQ(winsim::SystemMessageText(ERROR_SUCCESS), u"");
    EXPECT_EQ(winsim::SystemMessageText(424242), u"");
}

}  // namespace
