/*
 * Carries out the control calls that tests and hosts make on the simulated spooler. Each call
 * checks its arguments before touching the state, then reads or changes the state through
 * ReadSpoolerState or UpdateSpoolerState and returns a Win32 error. Printer data set or removed
 * here does not go through printer handles and adds nothing to the journal. SpoolerJournal and
 * SpoolerWriteAttempts only read that journal back.
 */
#include "spooler/spooler_control.h"

#include "spooler/device_capabilities.h"
#include "spooler/forms.h"
#include "spooler/installation.h"
#include "spooler/spooler_handles.h"
#include "spooler/spooler_store.h"

#include <algorithm>
#include <limits>

namespace winsim {

DWORD SpoolerReset()
{
    // The process's handles, hooks and port dialog are dropped before the state is cleared. Only
    // the clearing's error becomes the result.
    RemoveAllPrinterHandles();
    RemoveDeviceCapabilitiesHooks();
    ResetAddPortDialog();
    return ClearSpoolerState();
}

DWORD SpoolerAddPrinter(const SpoolerPrinter& printer)
{
    if (printer.name.empty()) return ERROR_INVALID_PRINTER_NAME;
    // Checked before the state is taken, so a rejected printer leaves the state untouched.
    if (!IsBoundedNameList(printer.ports, kMaxPrinterPorts)) return ERROR_INVALID_PARAMETER;
    return UpdateSpoolerState([&](SpoolerState& state) {
        // Add refuses a name already present, which is reported as ERROR_PRINTER_ALREADY_EXISTS.
        return state.printers.Add(printer) ? ERROR_SUCCESS : ERROR_PRINTER_ALREADY_EXISTS;
    });
}

DWORD SpoolerRemovePrinter(const std::u16string& name)
{
    return UpdateSpoolerState([&](SpoolerState& state) {
        const size_t place = state.printers.Find(name);
        if (place == PrinterList::kNone) return ERROR_INVALID_PRINTER_NAME;
        state.printers.Remove(place);
        // The removed printer's colour associations go with it, so none is left naming a printer
        // that is gone.
        auto& associations = state.colorAssociations;
        associations.erase(
            std::remove_if(associations.begin(), associations.end(),
                           [&](const ColorAssociationRecord& a) { return SameSpoolerName(a.printer(), name); }),
            associations.end());
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerAddDriver(const SpoolerDriver& driver)
{
    if (driver.name.empty() || !IsBoundedNameList(driver.dependentFiles, kMaxDependentFiles)) {
        return ERROR_INVALID_PARAMETER;
    }
    SpoolerDriver added = driver;
    // The environment is filled in before the comparison, so a driver given with no environment
    // replaces the caller's-environment driver of that name.
    if (added.environment.empty()) added.environment = CallerEnvironment();
    return UpdateSpoolerState([&](SpoolerState& state) {
        for (DriverRecord& existing : state.drivers) {
            if (SameSpoolerName(existing.name(), added.name) &&
                SameSpoolerName(existing.environment(), added.environment)) {
                // The whole record is replaced in place, keeping its position in the list.
                existing = added;
                return ERROR_SUCCESS;
            }
        }
        state.drivers.push_back(added);
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerAddForm(const SpoolerForm& form)
{
    if (form.name.empty() || (form.flags & FORM_BUILTIN)) return ERROR_INVALID_PARAMETER;
    // A built-in form's name is refused without reading the state, as is any form flagged
    // FORM_BUILTIN.
    if (IsBuiltInFormName(form.name)) return ERROR_FILE_EXISTS;
    return UpdateSpoolerState([&](SpoolerState& state) {
        for (const SpoolerForm& existing : state.forms) {
            if (SameSpoolerName(existing.name, form.name)) return ERROR_FILE_EXISTS;
        }
        state.forms.push_back(form);
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerSetPrinterData(const std::u16string& printer, const SpoolerValue& value)
{
    // The Windows calls could neither write nor read such a value.
    if (value.key.empty() || value.data.size() > std::numeric_limits<DWORD>::max()) return ERROR_INVALID_PARAMETER;
    return UpdateSpoolerState([&](SpoolerState& state) {
        PrinterRecord* record = ChangePrinter(state, printer);
        if (!record) return ERROR_INVALID_PRINTER_NAME;
        StoreValue(*record, value);
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerDeletePrinterData(const std::u16string& printer, const std::u16string& key, const std::u16string& name)
{
    return UpdateSpoolerState([&](SpoolerState& state) {
        PrinterRecord* record = ChangePrinter(state, printer);
        if (!record) return ERROR_INVALID_PRINTER_NAME;
        // Only the first value matching both key and name is removed.
        std::vector<ValueRecord>& values = record->values();
        auto it = std::find_if(values.begin(), values.end(), [&](const ValueRecord& v) {
            return SameSpoolerName(v.key(), key) && SameSpoolerName(v.name(), name);
        });
        if (it == values.end()) return ERROR_FILE_NOT_FOUND;
        values.erase(it);
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerGetPrinterData(const std::u16string& printer, std::vector<SpoolerValue>* values)
{
    // Cleared first, so a printer that is not found leaves the vector empty.
    values->clear();
    return SpoolerVisitPrinterData(printer, [values](const SpoolerValue& value) { values->push_back(value); });
}

DWORD SpoolerVisitPrinterData(const std::u16string& printer, const std::function<void(const SpoolerValue&)>& visit)
{
    return ReadSpoolerState([&](const SpoolerState& state) {
        const PrinterRecord* record = FindPrinter(state, printer);
        if (!record) return ERROR_INVALID_PRINTER_NAME;
        for (const ValueRecord& value : record->values()) visit(value.Value());
        return ERROR_SUCCESS;
    });
}

DWORD SpoolerJournal(std::vector<SpoolerWrite>* writes)
{
    *writes = SpoolerWrites();
    // Refused writes are left out here; SpoolerWriteAttempts returns them all.
    writes->erase(std::remove_if(writes->begin(), writes->end(),
                                 [](const SpoolerWrite& write) { return write.error != ERROR_SUCCESS; }),
                  writes->end());
    return ERROR_SUCCESS;
}

DWORD SpoolerWriteAttempts(std::vector<SpoolerWrite>* writes)
{
    *writes = SpoolerWrites();
    return ERROR_SUCCESS;
}

size_t SpoolerOpenHandleCount() { return PrinterHandleCount(); }

}  // namespace winsim
