// Every text the wizard asks the language file for: its key and its
// built-in English text, written as a translation writes it (escapes
// included).  IDS_COL_PRINTERS is asked for by two pages with two built-in
// texts; one translated value serves both.
#pragma once

#include <cstddef>

struct LanguageText {
    const char16_t* key;
    const char16_t* builtIn;
};

enum class TextId {
    // Start-up, message boxes and page headers.
    Company,
    ProgName,
    HeadNewOld,
    SubNewOld,
    HeadNetworkSearch,
    SubNetworkSearch,
    HeadQueues,
    SubQueues,
    HeadPort,
    SubPort,
    HeadModel,
    SubModel,
    HeadPrinters,
    SubPrinters,
    HeadExist,
    SubExist,
    // Welcome and source pages.
    WelcomeHead,
    Welcome,
    Continue,
    Local,
    SelectOption,
    RadioNewPrinter,
    RadioOldPrinter,
    InfoNewOld,
    // Model page.
    ColumnManufacturer,
    ColumnModel,
    HaveDisk,
    IntroListModel,
    PrinterNameLabel,
    Error5,
    Error9,
    Error12,
    Error13,
    // Network search page.
    ColumnFoundPrinters,
    ColumnIp,
    RadioUdp,
    RadioNetworkName,
    RadioOtherPort,
    OtherPortInfo,
    Search,
    Error1,
    Error2,
    Error3,
    Error4,
    // Queue page.
    ListQueues,
    SelectAll,
    UnselectAll,
    InternetPrinter,
    CompletePrinterName,
    Error8,
    // Completion page.
    CompleteHead,
    CompleteSub,
    CompleteDriver,
    PortSingular,
    PortPlural,
    FinishInfo,
    Error10,
    Error11,
    // Connection page.
    RadioUnc,
    RadioUrl,
    RadioExistingPort,
    RadioNewPort,
    UncExample,
    UrlExample,
    UncLabel,
    UrlLabel,
    Error7,
    // Installed-printer and existing-driver pages.
    SelectPrinter,
    ColumnInstalledPrinters,
    RadioKeepDriver,
    RadioReplaceDriver,
};

constexpr size_t kLanguageTextCount = 71;  // 70 keys, one of them with two built-in texts
extern const LanguageText kLanguageTexts[kLanguageTextCount];

const LanguageText& GetLanguageText(TextId id);
