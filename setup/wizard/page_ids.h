// The wizard's dialog template ids (pages are called by them throughout)
// and the control ids of the pages built so far.
#pragma once

#include "win32/types.h"

enum PageTemplateId : UINT {
    kWelcomePage = 6,
    kSourcePage = 7,
    kConnectionPage = 8,
    kModelPage = 9,
    kInstalledPrinterPage = 10,
    kNetworkSearchPage = 11,
    kQueuePage = 12,
    kExistingDriverPage = 13,
    kCompletionPage = 14,
};

// The program's icon, and the string that names the application.
constexpr UINT kProgramIcon = 1;

// Welcome page.
constexpr int IDC_WELCOME_HEAD = 1000;
constexpr int IDC_WELCOME_CONTINUE = 1001;
constexpr int IDC_WELCOME_TEXT = 1004;
constexpr int IDC_WELCOME_VERSION = 1052;

// Source page.
constexpr int IDC_SOURCE_NEW_DRIVER = 1002;
constexpr int IDC_SOURCE_INSTALLED_PRINTER = 1003;
constexpr int IDC_SOURCE_SELECT = 1005;
constexpr int IDC_SOURCE_INFO = 1006;

// The notice on a page whose behaviour is not built yet.
constexpr int IDC_PENDING_NOTICE = 1099;
