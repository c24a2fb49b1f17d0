/*
 * Keeps the names of the calls a test may make fail, and hands out a set failure when such a call
 * asks for one, counting it down in the shared state. A first pass only reads the state; a second
 * pass changes it only when a failure is set for the call. It also opens a printer for the rights
 * asked, checking them against the printer's grant.
 */
#include "spooler/spooler_calls.h"

#include "spooler/spooler_store.h"

#include <algorithm>

namespace winsim {
namespace {

constexpr std::string_view kSpoolerCalls[] = {
    "OpenPrinterW",      "ClosePrinter",    "GetPrinterW",       "EnumPrintersW",
    "EnumFormsW",        "GetPrinterDataW", "GetPrinterDataExW", "SetPrinterDataW",
    "SetPrinterDataExW", "DeviceCapabilitiesW",
};

}  // namespace

bool IsSpoolerCall(std::string_view call)
{
    return std::find(std::begin(kSpoolerCalls), std::end(kSpoolerCalls), call) != std::end(kSpoolerCalls);
}

DWORD TakeCallFailure(const char* call)
{
    auto matches = [call](const CallFailure& f) { return f.call == call; };
    bool set = false;
    DWORD error = ReadSpoolerState([&](const SpoolerState& state) {
        // A read comes first, so a call with no failure set never takes the state for writing.
        set = std::any_of(state.failures.begin(), state.failures.end(), matches);
        return ERROR_SUCCESS;
    });
    if (error != ERROR_SUCCESS || !set) return error;
    // Counted down in a change of its own, so that another process sharing
    // the state sees the failure used up.
    DWORD failWith = ERROR_SUCCESS;
    error = UpdateSpoolerState([&](SpoolerState& state) {
        // The failure is looked up again, because another process may have used it up between the
        // two passes.
        auto it = std::find_if(state.failures.begin(), state.failures.end(), matches);
        if (it == state.failures.end()) return ERROR_SUCCESS;
        failWith = it->error;
        // kFailAlways is never counted down. Otherwise, remaining 2 fails this call and leaves 1;
        // the next call brings it to 0 and removes it.
        if (it->remaining != kFailAlways && --it->remaining <= 0) state.failures.erase(it);
        return ERROR_SUCCESS;
    });
    // An error in reading or changing the state is returned as the failure itself, so the call
    // fails with that error.
    return error != ERROR_SUCCESS ? error : failWith;
}

DWORD OpenPrinterFor(std::u16string_view name, ACCESS_MASK desired, HANDLE* handle, SpoolerPrinter* printer)
{
    PrinterHandleEntry entry;
    DWORD error = ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, name);
        if (!record) return ERROR_INVALID_PRINTER_NAME;
        // Any right asked beyond the printer's grant refuses the open.
        if ((desired & ~record->printer.grantedAccess) != 0) return ERROR_ACCESS_DENIED;
        entry.printer = record->printer.name;
        entry.access = desired;
        if (printer) *printer = record->printer;
        return ERROR_SUCCESS;
    });
    if (error == ERROR_SUCCESS) *handle = AddPrinterHandle(entry);
    return error;
}

}  // namespace winsim
