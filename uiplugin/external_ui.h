// The host of the settings library vessa: found beside the plug-in, loaded
// for a page (from a private temporary copy when another page of this
// process holds it, so that each page has an instance of its own),
// embedded into the page, asked to apply, and unloaded.
#pragma once

#include <string>

#include "settings/paper_state.h"
#include "settings/settings_record.h"
#include "uiplugin/sheet_context.h"

// Loads and embeds the library into the page; the context's library module
// tells whether that worked (null when the library is missing, lacks
// EmbedExtern or did not fill the page).  A context that holds the library
// already unloads it first.
void LoadExternalUi(HANDLE printer, HWND page, SheetContext* context, SettingsRecord* record, PaperState* paperState,
                    bool readOnly);

// UnembedExternal, the library freed, its temporary copy deleted, and the
// page taken out of the load count.
void UnloadExternalUi(SheetContext* context);

// The library's verdict on an Apply (ExternalApply): 0 accepts, and the
// buffers then hold the settings to apply.  Without the library or the
// export: a refusal.
LONG ExternalApplyVerdict(const SheetContext* context, SettingsRecord* record, PaperState* paperState);

// The library's current help topic; empty for none.
std::u16string GetExternalHelpId(const SheetContext* context);
