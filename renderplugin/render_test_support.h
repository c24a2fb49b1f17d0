// Fixtures of the render plug-in's tests: a spooler printer whose data the
// plug-in reads, the test PPD, and DEVMODEs of the simulated driver's layout
// (public part, the driver's "PRIV" part, our part behind it).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "devmode/private_devmode.h"
#include "pssim/driver_devmode.h"
#include "pssim/ppd.h"
#include "renderplugin/render_devmode.h"
#include "settings/printer_data_values.h"
#include "settings/schema_fingerprint.h"
#include "spooler/spooler_test_support.h"

namespace rendertest {

constexpr char16_t kPrinterName[] = u"TARQ Test Printer";

inline DEVMODEW* Dm(std::vector<BYTE>& devmode) { return reinterpret_cast<DEVMODEW*>(devmode.data()); }

// A probe result value: the fingerprint's text, a zero, then key, zero and
// 16-bit little-endian number per record.
inline std::vector<BYTE> ProbeValue(const std::map<std::string, WORD>& records,
                                    DWORD fingerprint = ComputeSchemaFingerprint())
{
    std::string bytes = ToHexString(fingerprint) + std::string(1, '\0');
    for (const auto& [key, number] : records) {
        bytes += key + std::string(1, '\0');
        bytes.push_back(static_cast<char>(number & 0xFF));
        bytes.push_back(static_cast<char>(number >> 8));
    }
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

class RenderPrinterTest : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InProcess);
        winsim::SpoolerPrinter printer;
        printer.name = kPrinterName;
        printer.driverName = u"TARQ PS Driver";
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        std::u16string name = kPrinterName;
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer_, nullptr));
        std::string error;
        ASSERT_TRUE(LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", ppd_, error)) << error;
    }

    void TearDown() override
    {
        ClosePrinter(printer_);
        StopSpooler();
    }

    static void SetPrinterValue(const std::u16string& name, std::vector<BYTE> data, DWORD type = REG_BINARY)
    {
        ASSERT_EQ(
            winsim::SpoolerSetPrinterData(kPrinterName, {winsim::kPrinterDriverDataKey, name, type, std::move(data)}),
            ERROR_SUCCESS);
    }

    static void SetPrinterDword(const std::u16string& name, DWORD value)
    {
        std::vector<BYTE> data(sizeof(value));
        std::memcpy(data.data(), &value, sizeof(value));
        SetPrinterValue(name, data, REG_DWORD);
    }

    // What the UI plug-in's probe learns of the simulated driver: each
    // feature's option slot, and each option's byte in it.
    void StoreProbeResults(DWORD fingerprint = ComputeSchemaFingerprint())
    {
        std::map<std::string, WORD> offsets;
        std::map<std::string, WORD> values;
        for (size_t k = 0; k < ppd_.features.size(); ++k) {
            const PpdFeature& feature = ppd_.features[k];
            offsets[feature.keyword] = static_cast<WORD>(DriverOptionOffset(k));
            for (size_t n = 0; n < feature.options.size(); ++n)
                values[MakeValueKey(feature.keyword, feature.options[n].keyword)] = DriverOptionSlot(n);
        }
        SetPrinterValue(u"PScriptOffsets", ProbeValue(offsets, fingerprint));
        SetPrinterValue(u"PScriptValues", ProbeValue(values, fingerprint));
    }

    // The driver's DEVMODE with our default part behind its own.
    std::vector<BYTE> NewDevmode()
    {
        std::vector<BYTE> devmode = MakeDriverDevmode(ppd_, kPrinterName, kPrivateDevmodeSize);
        OEMDMPARAM param{};
        param.pPublicDMOut = Dm(devmode);
        param.pOEMDMOut = PluginPart(devmode);
        param.cbBufSize = kPrivateDevmodeSize;
        EXPECT_TRUE(HandleDevMode(OEMDM_DEFAULT, &param));
        return devmode;
    }

    BYTE* PluginPart(std::vector<BYTE>& devmode) const
    {
        return devmode.data() + sizeof(DEVMODEW) + DriverPrivateSize(ppd_.features.size());
    }

    SettingsRecord* RecordIn(std::vector<BYTE>& devmode) const
    {
        return reinterpret_cast<SettingsRecord*>(PluginPart(devmode) + offsetof(PrivateDevmode, record));
    }

    size_t FeatureIndex(const char* keyword) const { return static_cast<size_t>(ppd_.FindFeature(keyword)); }

    // The option keyword the driver's bytes select for a feature.
    std::string DriverOption(std::vector<BYTE>& devmode, const char* keyword) const
    {
        const size_t k = FeatureIndex(keyword);
        return ppd_.features[k].options[GetDriverOption(Dm(devmode), ppd_, k)].keyword;
    }

    HANDLE printer_ = nullptr;
    PpdFile ppd_;
};

}  // namespace rendertest
