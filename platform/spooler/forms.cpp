// Listing and changing the print server's forms.  The built-in forms are
// the spooler's own, never stored with its state: only the forms added to
// it are.
#include "spooler/forms.h"

#include "spooler/builtin_forms.h"
#include "spooler/packed_records.h"
#include "spooler/spooler_handles.h"
#include "spooler/spooler_store.h"
#include "spooler/winspool.h"
#include "win32/faults.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>

namespace winsim {
namespace {

constexpr size_t NameLength(const char16_t* name)
{
    size_t n = 0;
    while (name[n] != 0) ++n;
    return n;
}

// Every row's code is its position; every name is there and fits a
// DEVMODE's dmFormName with its terminator; every form but the reserved
// ones has a size.
constexpr bool BuiltInFormsHold()
{
    for (size_t i = 0; i < kBuiltInForms.size(); ++i) {
        const BuiltInForm& form = kBuiltInForms[i];
        const size_t length = NameLength(form.name);
        const bool reserved = form.paper == 48 || form.paper == 49;
        if (form.paper != static_cast<SHORT>(i + 1) || length == 0 || length >= CCHFORMNAME) return false;
        if (reserved ? form.width != 0 || form.height != 0 : form.width <= 0 || form.height <= 0) return false;
    }
    return true;
}
static_assert(BuiltInFormsHold(), "built-in forms: codes in order, names short enough, sizes given");

PackedRecord<FORM_INFO_1W> FormLevel1(const SpoolerForm& form)
{
    PackedRecord<FORM_INFO_1W> r;
    r.record.Flags = form.flags;
    r.record.Size = form.size;
    r.record.ImageableArea = form.imageableArea;
    r.texts = {{&FORM_INFO_1W::pName, form.name}};
    return r;
}

// The built-in forms first, in code order, then the added ones.
template <typename Pack>
void PackForms(const SpoolerState& state, const Pack& pack)
{
    for (const BuiltInForm& form : kBuiltInForms) {
        pack(FormLevel1({form.name, FORM_BUILTIN, {form.width, form.height}, {0, 0, form.width, form.height}}));
    }
    for (const SpoolerForm& form : state.forms) pack(FormLevel1(form));
}

// The added form of that name, to change; a built-in form is refused as
// Windows refuses it.
DWORD FindAddedForm(SpoolerState& state, std::u16string_view name, std::deque<SpoolerForm>::iterator* found)
{
    if (IsBuiltInFormName(name)) return ERROR_INVALID_PARAMETER;
    *found = std::find_if(state.forms.begin(), state.forms.end(),
                          [&](const SpoolerForm& form) { return SameSpoolerName(form.name, name); });
    return *found == state.forms.end() ? ERROR_INVALID_FORM_NAME : ERROR_SUCCESS;
}

bool FindFormsHandle(HANDLE handle, PrinterHandleEntry* entry)
{
    return FindPrinterHandle(handle, entry) && !entry->xcv;
}

// The forms are the print server's, listed for every printer: changing one
// is managing, as changing a printer's data is, and takes a handle opened
// to manage its printer.
DWORD CheckManagesForms(const PrinterHandleEntry& handle)
{
    return (handle.access & PRINTER_ACCESS_ADMINISTER) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// A form has a size and its printable area lies on its paper.
bool IsSoundFormSize(const SIZEL& size, const RECTL& area)
{
    return size.cx > 0 && size.cy > 0 && 0 <= area.left && area.left <= area.right && area.right <= size.cx &&
           0 <= area.top && area.top <= area.bottom && area.bottom <= size.cy;
}

}  // namespace

bool IsBuiltInFormName(std::u16string_view name)
{
    for (const BuiltInForm& form : kBuiltInForms)
        if (SameSpoolerName(form.name, name)) return true;
    return false;
}

}  // namespace winsim

using namespace winsim;

BOOL EnumFormsW(HANDLE hPrinter, DWORD Level, LPBYTE pForm, DWORD cbBuf, LPDWORD pcbNeeded, LPDWORD pcReturned)
{
    if (CallFails("EnumFormsW")) return FALSE;
    if (!pcbNeeded || !pcReturned) return Fail(RPC_X_NULL_REF_POINTER);
    *pcReturned = 0;
    PrinterHandleEntry handle;
    if (!FindPrinterHandle(hPrinter, &handle)) return Fail(ERROR_INVALID_HANDLE);
    if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
    // The forms are the print server's, the same for every printer.
    return Result(ReadSpoolerState([&](const SpoolerState& state) {
        if (!FindPrinter(state, handle.printer)) return ERROR_PRINTER_DELETED;
        return EnumRecords<FORM_INFO_1W>([&](const auto& pack) { PackForms(state, pack); }, pForm, cbBuf, pcbNeeded,
                                         pcReturned);
    }));
}

BOOL DeleteFormW(HANDLE hPrinter, LPWSTR pFormName)
{
    if (CallFails("DeleteFormW")) return FALSE;
    PrinterHandleEntry handle;
    if (!FindFormsHandle(hPrinter, &handle)) return Fail(ERROR_INVALID_HANDLE);
    if (!pFormName) return Fail(RPC_X_NULL_REF_POINTER);
    if (DWORD error = CheckManagesForms(handle)) return Fail(error);
    return Result(UpdateSpoolerState([&](SpoolerState& state) {
        if (!FindPrinter(state, handle.printer)) return ERROR_PRINTER_DELETED;
        std::deque<SpoolerForm>::iterator form;
        const DWORD error = FindAddedForm(state, pFormName, &form);
        if (error == ERROR_SUCCESS) state.forms.erase(form);
        return error;
    }));
}

BOOL SetFormW(HANDLE hPrinter, LPWSTR pFormName, DWORD Level, LPBYTE pForm)
{
    if (CallFails("SetFormW")) return FALSE;
    PrinterHandleEntry handle;
    if (!FindFormsHandle(hPrinter, &handle)) return Fail(ERROR_INVALID_HANDLE);
    if (Level != 1) return Fail(ERROR_INVALID_LEVEL);
    if (!pFormName || !pForm) return Fail(RPC_X_NULL_REF_POINTER);
    if (DWORD error = CheckManagesForms(handle)) return Fail(error);
    FORM_INFO_1W given;
    std::memcpy(&given, pForm, sizeof(given));  // the caller's buffer need not be aligned
    if (!IsSoundFormSize(given.Size, given.ImageableArea)) return Fail(ERROR_INVALID_PARAMETER);
    return Result(UpdateSpoolerState([&](SpoolerState& state) {
        if (!FindPrinter(state, handle.printer)) return ERROR_PRINTER_DELETED;
        std::deque<SpoolerForm>::iterator form;
        const DWORD error = FindAddedForm(state, pFormName, &form);
        if (error != ERROR_SUCCESS) return error;
        form->size = given.Size;
        form->imageableArea = given.ImageableArea;
        return ERROR_SUCCESS;
    }));
}
