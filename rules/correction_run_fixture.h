// Test fixture for correction rules: a default record, the values a case
// puts into it, and one correction run over it started the way the import
// starts one (the caller's fields locked first, then the setter called).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "feasibility/installable_options.h"
#include "rules/correction_context.h"
#include "rules/option_fields.h"
#include "settings/settings_record.h"

class CorrectionRunTest : public testing::Test {
protected:
    using Setter = void (*)(SettingsRecord&, BYTE, CorrectionContext&);

    // Writes option values straight into the record, no rules run.
    template <class... V>
    void Put(V... values) {
        (record.SetIndex(OptionFieldOf<V>::id, values), ...);
    }

    BYTE Get(FieldId field) const { return record.GetIndex(field); }

    // Runs the setter with the value in a run of its own, with the hardware
    // bytes or none, behind the caller's locks; the lock list must end as
    // the caller left it.
    void Run(Setter setter, BYTE value, const InstallableOptionsRecord* io = nullptr,
             const std::vector<FieldId>& callerLocks = {}) {
        CorrectionContext context = CreateCorrectionContext(record, io);
        for (FieldId field : callerLocks) {
            AppendToLockList(context, field);
        }
        setter(record, value, context);
        EXPECT_EQ(context.lockList.entries, callerLocks);
        DestroyCorrectionContext(context);
    }

    // Installed hardware by the bytes the output rules read: the output
    // unit (byte 1), the face-down tray (byte 4), the automatic tray's face
    // (byte 9), and the tri-fold unit (byte 3).
    static InstallableOptionsRecord Hardware(BYTE outputUnit, BYTE faceDownTray, BYTE autoTrayFace = 0,
                                             BYTE triFoldUnit = 0) {
        InstallableOptionsRecord io{};
        io.bytes[1] = outputUnit;
        io.bytes[3] = triFoldUnit;
        io.bytes[4] = faceDownTray;
        io.bytes[9] = autoTrayFace;
        return io;
    }

    SettingsRecord record = GetDefaultSettings();
};
