/*
 * Gives the system's message text for a fixed set of error codes and HRESULTs, copied from a
 * constant table. FormatMessageW accepts only one exact combination of flags, FROM_SYSTEM with
 * IGNORE_INSERTS, so any %1 in a text comes back unfilled. The table is searched from its start,
 * and the first entry whose code matches is copied out.
 */
#include "win32/message_text.h"

#include "win32/errors.h"

#include <string_view>

namespace {

struct MessageText {
    DWORD code;
    std::u16string_view text;
};

// The texts of the codes that the system's callers here report.
constexpr MessageText kMessages[] = {
    {2, u"The system cannot find the file specified.\r\n"},
    {3, u"The system cannot find the path specified.\r\n"},
    {5, u"Access is denied.\r\n"},
    {6, u"The handle is invalid.\r\n"},
    {8, u"Not enough memory resources are available to process this command.\r\n"},
    {50, u"The request is not supported.\r\n"},
    {80, u"The file exists.\r\n"},
    {87, u"The parameter is incorrect.\r\n"},
    {112, u"There is not enough space on the disk.\r\n"},
    {122, u"The data area passed to a system call is too small.\r\n"},
    {123, u"The filename, directory name, or volume label syntax is incorrect.\r\n"},
    {193, u"%1 is not a valid Win32 application.\r\n"},
    {267, u"The directory name is invalid.\r\n"},
    {1797, u"The printer driver is unknown.\r\n"},
    {1801, u"The printer name is invalid.\r\n"},
    {1802, u"The printer already exists.\r\n"},
    {1804, u"The specified datatype is invalid.\r\n"},
    {1813, u"The specified resource type cannot be found in the image file.\r\n"},
    {1814, u"The specified resource name cannot be found in the image file.\r\n"},
    {0x80004005u, u"Unspecified error\r\n"},
    {0x80070002u, u"The system cannot find the file specified.\r\n"},
    {0x80070005u, u"Access is denied.\r\n"},
};

static_assert(sizeof(kMessages) / sizeof(kMessages[0]) > 0, "message table");

}  // namespace

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*)
{
    // The flags must be exactly these two; any other bit, a source or a missing buffer is refused.
    // The language id and the arguments are ignored.
    if (flags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) || source || !buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (const MessageText& m : kMessages) {
        if (m.code != messageId) continue;
        // The size must also hold the terminator: "Access is denied.\r\n" is 19 characters, so a
        // size of 19 fails and a size of 20 succeeds.
        if (m.text.size() + 1 > size) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        m.text.copy(buffer, m.text.size());
        buffer[m.text.size()] = u'\0';
        // Returns the number of characters written, not counting the terminator.
        return static_cast<DWORD>(m.text.size());
    }
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
}
