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

// Model page.
constexpr int IDC_MODEL_HAVE_DISK = 1012;
constexpr int IDC_MODEL_PRINTER_NAME = 1014;
constexpr int IDC_MODEL_MANUFACTURERS = 1045;
constexpr int IDC_MODEL_MODELS = 1046;
constexpr int IDC_MODEL_INTRO = 1047;
constexpr int IDC_MODEL_NAME_LABEL = 1048;

// Network search page.
constexpr int IDC_SEARCH_BUTTON = 1015;
constexpr int IDC_SEARCH_FOUND = 1031;  // radio: a server of the list
constexpr int IDC_SEARCH_LIST = 1032;
constexpr int IDC_SEARCH_TYPED = 1033;  // radio: the typed name or address
constexpr int IDC_SEARCH_NAME = 1034;
constexpr int IDC_SEARCH_OTHER = 1035;  // radio: another connection
constexpr int IDC_SEARCH_OTHER_INFO = 1036;

// Queue page.
constexpr int IDC_QUEUE_LIST = 1009;
constexpr int IDC_QUEUE_SELECT_ALL = 1011;
constexpr int IDC_QUEUE_UNSELECT_ALL = 1013;
constexpr int IDC_QUEUE_HEAD = 1050;
constexpr int IDC_QUEUE_INTERNET = 1051;
constexpr int IDC_QUEUE_PRINTER_NAME = 1053;
constexpr int IDC_QUEUE_NAME_LABEL = 1054;

// Connection page.
constexpr int IDC_PORT_MONITORS = 1010;
constexpr int IDC_PORT_UNC_NAME = 1016;
constexpr int IDC_PORT_URL = 1017;
constexpr int IDC_PORT_PORTS = 1030;
constexpr int IDC_PORT_RADIO_UNC = 1037;
constexpr int IDC_PORT_RADIO_URL = 1038;
constexpr int IDC_PORT_RADIO_EXISTING = 1039;
constexpr int IDC_PORT_RADIO_NEW = 1040;
constexpr int IDC_PORT_UNC_LABEL = 1041;
constexpr int IDC_PORT_UNC_EXAMPLE = 1042;
constexpr int IDC_PORT_URL_LABEL = 1043;
constexpr int IDC_PORT_URL_EXAMPLE = 1044;
constexpr int IDC_PORT_NAME_LABEL = 1055;
constexpr int IDC_PORT_PRINTER_NAME = 1056;

// Installed-printer page.
constexpr int IDC_PRINTERS_LIST = 1007;
constexpr int IDC_PRINTERS_INFO = 1008;

// Existing-driver page.
constexpr int IDC_EXIST_SELECT = 1027;
constexpr int IDC_EXIST_KEEP = 1028;
constexpr int IDC_EXIST_REPLACE = 1029;
constexpr int IDC_EXIST_NOTE = 1049;

// Completion page.
constexpr int IDC_COMPLETE_HEAD = 1018;
constexpr int IDC_COMPLETE_SUB = 1019;
constexpr int IDC_COMPLETE_NAME_LABEL = 1020;
constexpr int IDC_COMPLETE_NAME = 1021;
constexpr int IDC_COMPLETE_DRIVER_LABEL = 1022;
constexpr int IDC_COMPLETE_DRIVER = 1023;
constexpr int IDC_COMPLETE_PORT_LABEL = 1024;
constexpr int IDC_COMPLETE_PORTS = 1025;
constexpr int IDC_COMPLETE_FINISH = 1026;
