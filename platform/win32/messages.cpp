/*
 * Formats the system's message texts for error codes from a constant table, and builds a
 * ready-to-show text for a code. FormatMessageW finds the code, first mapping an HRESULT that
 * wraps a system error to its plain code. It then either keeps the inserts or fills them from an
 * array of UTF-16 string pointers through FillInserts, appends CR LF and copies the result.
 * SystemMessageText calls FormatMessageW with a growing buffer and then trims and capitalises what
 * comes back.
 */
#include "win32/messages.h"

#include <string>
#include <string_view>

#include "win32/errors.h"

namespace {

// One table entry: an error code and its text without the line break, which FormatMessageW
// appends.
struct SystemMessage {
    DWORD code;
    std::u16string_view text;
};

// The system's texts of the codes the simulated services report.
constexpr SystemMessage kSystemMessages[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command."},
    {ERROR_OUTOFMEMORY, u"Not enough memory resources are available to complete this operation."},
    {ERROR_NO_MORE_FILES, u"There are no more files."},
    {ERROR_WRITE_FAULT, u"The system cannot write to the specified device."},
    {ERROR_READ_FAULT, u"The system cannot read from the specified device."},
    {ERROR_NOT_SUPPORTED, u"The request is not supported."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This function is not supported on this system."},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_INVALID_LEVEL, u"The system call level is not correct."},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found."},
    {ERROR_BAD_EXE_FORMAT, u"%1 is not a valid Win32 application."},
    {ERROR_EXE_MACHINE_TYPE_MISMATCH,
     u"This version of %1 is not compatible with the version of Windows you're running. Check your computer's "
     u"system information and then contact the software publisher."},
    {ERROR_MORE_DATA, u"More data is available."},
    {ERROR_DIRECTORY, u"The directory name is invalid."},
    {ERROR_NO_MORE_ITEMS, u"No more data is available."},
    {ERROR_MR_MID_NOT_FOUND,
     u"The system cannot find message text for message number 0x%1 in the message file for %2."},
    {ERROR_REGISTRY_QUOTA_LIMIT, u"The system has reached the maximum size allowed for the system part of the "
                                 u"registry. Additional storage requests will be ignored."},
    {ERROR_ELEVATION_REQUIRED, u"The requested operation requires elevation."},
    {ERROR_BADDB, u"The configuration registry database is corrupt."},
    {ERROR_NO_UNICODE_TRANSLATION, u"No mapping for the Unicode character exists in the target multi-byte code page."},
    {ERROR_DLL_INIT_FAILED, u"A dynamic link library (DLL) initialization routine failed."},
    {ERROR_UNKNOWN_PRINTER_DRIVER, u"The printer driver is unknown."},
    {ERROR_INVALID_PRINTER_NAME, u"The printer name is invalid."},
    {ERROR_PRINTER_ALREADY_EXISTS, u"The printer already exists."},
    {ERROR_PRINTER_DRIVER_IN_USE, u"The specified printer driver is currently in use."},
    {ERROR_INVALID_DATATYPE, u"The specified datatype is invalid."},
    {ERROR_INVALID_FORM_NAME, u"The specified form name is invalid."},
    {ERROR_PRINTER_DELETED, u"The printer has been deleted."},
    {ERROR_CANT_RESOLVE_FILENAME, u"The name of the file cannot be resolved by the system."},
    {ERROR_SXS_CANT_GEN_ACTCTX,
     u"The application has failed to start because its side-by-side configuration is incorrect. Please see the "
     u"application event log or use the command-line sxstrace.exe tool for more detail."},
};

// The text with each insert %1..%99 replaced by its argument; false for an
// insert the arguments lack.
bool FillInserts(std::u16string_view text, const DWORD_PTR* arguments, std::u16string* filled)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a '%' followed by a digit from 1 to 9 starts an insert. A trailing '%', "%0" or
        // "%%" is copied as it stands.
        if (text[i] != u'%' || i + 1 == text.size() || text[i + 1] < u'1' || text[i + 1] > u'9') {
            filled->push_back(text[i]);
            continue;
        }
        // One or two digits give the insert's number, counted from 1: "%12" reads argument 11, and
        // a third digit stays as plain text.
        size_t number = static_cast<size_t>(text[++i] - u'0');
        if (i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] <= u'9') {
            number = number * 10 + static_cast<size_t>(text[++i] - u'0');
        }
        // Each argument is read as a pointer to a zero-terminated UTF-16 string. A null array or a
        // null entry fails the whole fill, while a text with no inserts succeeds even without an
        // array.
        const auto* insert = arguments ? reinterpret_cast<LPCWSTR>(arguments[number - 1]) : nullptr;
        if (!insert) return false;
        filled->append(insert);
    }
    return true;
}

}  // namespace

DWORD FormatMessageW(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPWSTR lpBuffer, DWORD nSize, va_list* Arguments)
{
    const DWORD inserts = FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY;
    // After removing the two insert flags, exactly FROM_SYSTEM must remain. The source argument is
    // ignored.
    if ((dwFlags & ~inserts) != FORMAT_MESSAGE_FROM_SYSTEM || !lpBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // An HRESULT made from a system error code has that code's text.
    constexpr DWORD kWin32Facility = 0x80070000;
    // The top half must be exactly 0x8007, so 0x800700D8 looks up 0xD8. 0x80040005 keeps its full
    // value and is not found.
    const DWORD code = (dwMessageId & 0xFFFF0000) == kWin32Facility ? dwMessageId & 0xFFFF : dwMessageId;
    for (const SystemMessage& message : kSystemMessages) {
        if (message.code != code) continue;
        std::u16string text;
        // IGNORE_INSERTS wins when both insert flags are set. Without it, an array of arguments is
        // required.
        if (dwFlags & FORMAT_MESSAGE_IGNORE_INSERTS) {
            text = message.text;
        } else if (!(dwFlags & FORMAT_MESSAGE_ARGUMENT_ARRAY) ||
                   !FillInserts(message.text, reinterpret_cast<const DWORD_PTR*>(Arguments), &text)) {
            // Only arrays of texts are taken here.
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        // CR LF is appended before the size check, so the size must hold it and the terminator
        // too.
        text += u"\r\n";
        if (text.size() + 1 > nSize) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        text.copy(lpBuffer, text.size());
        lpBuffer[text.size()] = u'\0';
        // The returned length leaves out the terminator but includes CR LF.
        return static_cast<DWORD>(text.size());
    }
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
}

namespace winsim {

std::u16string SystemMessageText(DWORD code, std::u16string_view insert)
{
    // Code 0 gives an empty text without calling FormatMessageW.
    if (code == ERROR_SUCCESS) return std::u16string();
    // A text begins with its insert ("%1 is not a valid Win32 application.")
    // or names it inside: the stand-in for an unknown file fits both.
    const std::u16string filled = insert.empty() ? u"the file" : std::u16string(insert);
    // Both slots point to the same text, so texts that use %1 and %2 get it in each place.
    const DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>(filled.c_str()),
                                   reinterpret_cast<DWORD_PTR>(filled.c_str())};
    // A text with a long insert takes a larger buffer; the system's own
    // limit is 64K characters.
    std::u16string text(512, u'\0');
    DWORD n = 0;
    // Starts at 512 characters and doubles only on ERROR_INSUFFICIENT_BUFFER: for a 5014-character
    // path, 512, 1024, 2048 and 4096 fail and 8192 fits. The last attempt is made at 65536, after
    // which the loop stops.
    for (;;) {
        n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr, code, 0, text.data(),
                           static_cast<DWORD>(text.size()),
                           reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(arguments)));
        if (n != 0 || GetLastError() != ERROR_INSUFFICIENT_BUFFER || text.size() >= 0x10000) break;
        text.resize(text.size() * 2);
    }
    // On any failure n is 0, so an unknown code or an oversized text comes back empty.
    text.resize(n);
    while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
    if (insert.empty() && !text.empty() && text[0] >= u'a' && text[0] <= u'z') text[0] -= u'a' - u'A';
    return text;
}

}  // namespace winsim
