/*
 * Builds the parameter block of a plug-in DevMode call from fuzz input, and stores a layout
 * description under the version that a stored part names. The constructor reads the flags and
 * offset first; the DEVMODE takes the rest of the input. In place, output points back at the input
 * part. Otherwise, output is a fresh driver DEVMODE whose trailing plug-in part is initialized.
 */
#include "fuzz/devmode_call.h"

#include "devmode/private_devmode.h"
#include "fuzz/devmode_buffer.h"
#include "fuzz/fuzz_printer.h"
#include "fuzz/test_ppd.h"
#include "pssim/driver_devmode.h"
#include "settings/schema_description.h"

#include <cstring>
#include <string>

FuzzDevModeCall::FuzzDevModeCall(FuzzInput& input, HANDLE printer)
{
    const uint8_t flags = input.U8();
    const uint16_t offset = input.U16();
    mode_ = flags & 1 ? OEMDM_MERGE : OEMDM_CONVERT;
    input_ = StatedDevmode(input.Rest());
    // In place, the DEVMODE is the driver's own: its public part has the
    // current size, so that the part never lies over the public fields.
    if (flags & 2) {
        // Forcing dmSize can raise the stated total beyond the buffer, so the bytes are padded
        // again.
        AsDevmode(input_)->dmSize = sizeof(DEVMODEW);
        input_ = StatedDevmode(std::move(input_));
    }
    DEVMODEW* in = AsDevmode(input_);
    // The modulo keeps the part's start inside the stated driver extra; with no extra, the part
    // starts right after the public part.
    BYTE* part = input_.data() + in->dmSize + (in->dmDriverExtra ? offset % in->dmDriverExtra : 0);

    param_.cbSize = sizeof param_;
    param_.hPrinter = printer;
    param_.pPublicDMIn = in;
    param_.pOEMDMIn = part;
    if (flags & 2) {
        param_.pPublicDMOut = in;
        param_.pOEMDMOut = part;
        // In place, the buffer size runs from the part to the end of the padded bytes.
        param_.cbBufSize = static_cast<DWORD>(input_.data() + input_.size() - part);
        return;
    }
    output_ = MakeDriverDevmode(FuzzTestPpd(), u"Fuzz Printer", kPrivateDevmodeSize);
    DEVMODEW* out = AsDevmode(output_);
    param_.pPublicDMOut = out;
    // The plug-in part is the last kPrivateDevmodeSize bytes of the driver DEVMODE.
    param_.pOEMDMOut = output_.data() + output_.size() - kPrivateDevmodeSize;
    param_.cbBufSize = kPrivateDevmodeSize;
    InitPrivateDevmode(param_.pOEMDMOut);
}

void StoreDescriptionFor(const void* part, size_t available, const std::vector<BYTE>& description)
{
    // A part too short to hold the header stores nothing.
    if (available < kDriverHeaderSize) return;
    DWORD version;
    // The copy avoids reading the version through a possibly unaligned pointer.
    std::memcpy(&version, static_cast<const BYTE*>(part) + offsetof(PrivateDevmode, header.dwVersion), sizeof version);
    const std::string name = DescriptionValueName(version);
    SetFuzzPrinterValue(std::u16string(name.begin(), name.end()), description);
}
