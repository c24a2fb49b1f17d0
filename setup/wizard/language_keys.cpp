/*
 * Defines the table of key and built-in text pairs, one row per TextId in enumerator order.
 * Compile-time checks tie the enum to the table: the last enumerator matches the table's size,
 * rows at section boundaries carry the expected keys, and the number of distinct keys is pinned.
 * Adding, removing or reordering a text must change the enum and the table together, or the build
 * fails. GetLanguageText is the run-time accessor.
 */
#include "setup/wizard/language_keys.h"

#include <string_view>

// clang-format off
constexpr LanguageText kLanguageTexts[kLanguageTextCount] = {
    {u"IDS_COMPANY", u"KOVEN"},
    {u"IDS_PROGNAME", u"Quillan"},
    {u"IDS_H_NOP", u"New printer driver from disk?"},
    {u"IDS_SH_NOP", u"Select the option to install printer driver"},
    {u"IDS_H_LQOLD", u"Network Search"},
    {u"IDS_SH_LQOLD", u"Search the network environment for connected printers."},
    {u"IDS_H_LQNEW", u"Queue selection"},
    {u"IDS_SH_LQNEW", u"Which queues do you want to install?"},
    {u"IDS_H_SPORT", u"Specify a printer connection"},
    {u"IDS_SH_PORT", u"What printer do you want to connect to?"},
    {u"IDS_H_SMODEL", u"Manufacturer and Model"},
    {u"IDS_SH_SMODEL", u"The Manufacturer and Model determine which printer software to use."},
    {u"IDS_H_SRINT", u"Installed Printers"},
    {u"IDS_SH_SPRINT", u"Please select a listed printer."},
    {u"IDS_H_EXIST", u"Existing driver"},
    {u"IDS_SH_EXIST", u"The chosen printer driver exist on your computer."},
    {u"IDS_LA_WELCOMEHEAD", u"Welcome to the Quillan"},
    {u"IDS_LA_WELCOME", u"This wizard helps you to install a printer and make printer connections."},
    {u"IDS_LA_CONTINUE", u"Please click 'Next' to continue."},
    {u"IDS_LOCAL", u"non localized"},
    {u"IDS_LA_SELOPTION", u"Select the option you want to use:"},
    {u"IDS_RADIO_NP", u"Install new printer from installation disk"},
    {u"IDS_RADIO_OP", u"Install new printer based on installed printer"},
    {u"IDS_LA_INFO_NPOP", u"To install a printer driver from disk, use the 'Install new printer from installation disk' option.\nTo install printers by using an existing printer driver, please select 'Install new printer that based on installed printer'."},
    {u"IDS_COL_MANUS", u"Manufacturer"},
    {u"IDS_COL_MODEL", u"Printers"},
    {u"IDS_BT_HAVEDISK", u"Have Disk..."},
    {u"IDS_LA_INTROLISTMODEL", u"Please select the Manufacturer and Model of your printer. If your printer came with an installation disk, please click 'Have Disk...'."},
    {u"IDS_LA_PRNAME", u"Printer name:"},
    {u"IDS_ERROR5", u"Could not open specified file."},
    {u"IDS_ERROR9", u"Please choose a valid printer name."},
    {u"IDS_ERROR12", u"Please select a printer Model you want to use."},
    {u"IDS_ERROR13", u"This is not a valid printer name. It has too many characters."},
    {u"IDS_COL_PRINTERS", u"Found Printers"},
    {u"IDS_COL_IP", u"IP"},
    {u"IDS_RADIO_UDP", u"Search the subnet for connected printers"},
    {u"IDS_RADIO_NETPRNAME", u"Network printer name or IP Address"},
    {u"IDS_RADIO_OTHERPRT", u"Other Connection"},
    {u"IDS_LA_OTHERPORTINFO", u"Please select 'Other Connection' to use another printer connection."},
    {u"IDS_BT_UDP_SEARCH", u"Search"},
    {u"IDS_ERROR1", u"No printers found"},
    {u"IDS_ERROR2", u"Please select a printer you want to use."},
    {u"IDS_ERROR3", u"Could not connect to the printer."},
    {u"IDS_ERROR4", u"Please specify the network name or IP address of the printer you want to use."},
    {u"IDS_LA_LISTQU", u"Please select the queues to install:"},
    {u"IDS_BT_SELALL", u"Select all"},
    {u"IDS_BT_DESELALL", u"Unselect all"},
    {u"IDS_CHECK_INTPR", u"Install as Internet printer"},
    {u"IDS_LA_CPRINAME", u"Printer name:"},
    {u"IDS_ERROR8", u"Please select a queue to install."},
    {u"IDS_LA_COMPLETEH", u"Completing the Quillan"},
    {u"IDS_LA_COMPLETESH", u"You specified the following printer settings:"},
    {u"IDS_LA_CDRIVER", u"Printer driver:"},
    {u"IDS_LA_CPORTS_SG", u"Port:"},
    {u"IDS_LA_CPORTS_PL", u"Ports:"},
    {u"IDS_LA_FINISH", u"Please click 'Finish' to complete the installation."},
    {u"IDS_ERROR10", u"Could not install printer driver."},
    {u"IDS_ERROR11", u"Could not install printer(s)."},
    {u"IDS_RADIO_UNC", u"Connect to this printer port:"},
    {u"IDS_RADIO_URL", u"Connect to a printer on the Internet or on an office network:"},
    {u"IDS_RADIO_EXISTPRT", u"Use the following port:"},
    {u"IDS_RADIO_NEWPRT", u"Create a new port:"},
    {u"IDS_LA_UNC_EG", u"Example: \\\\\\\\printername\\\\queue"},
    {u"IDS_LA_URL_EG", u"Example: http://printername:631/printers/queue"},
    {u"IDS_LA_UNC", u"Name:"},
    {u"IDS_LA_URL", u"URL:"},
    {u"IDS_ERROR7", u"This is not a valid printer port."},
    {u"IDS_LA_SELECTPRINTER", u"Please select a printer to install a new printer.\nThe new printer's driver will be based on the chosen printer."},
    {u"IDS_COL_PRINTERS", u"Installed Printers"},
    {u"IDS_RADIO_KEEP_PD", u"Keep existing driver (recommended)"},
    {u"IDS_RADIO_NOT_KEEP_PD", u"Replace existing driver"},
};
// clang-format on

namespace {

// TextId enumerators are numbered from zero in declaration order, so the value is the row index.
constexpr size_t Index(TextId id) { return static_cast<size_t>(id); }

// Compares the row's key as a string view so it can run inside static_assert.
constexpr bool KeyIs(TextId id, std::u16string_view key) { return key == kLanguageTexts[Index(id)].key; }

// Counts a key only when no earlier row has it. The quadratic scan runs at compile time over the
// 71 rows.
constexpr size_t CountDistinctKeys()
{
    size_t distinct = 0;
    for (size_t i = 0; i < kLanguageTextCount; ++i) {
        bool seen = false;
        for (size_t j = 0; j < i; ++j)
            seen = seen || std::u16string_view(kLanguageTexts[i].key) == kLanguageTexts[j].key;
        if (!seen) ++distinct;
    }
    return distinct;
}

// Because the enum has no explicit values, the last enumerator plus one is its count. A text added
// to one side only fails here.
static_assert(Index(TextId::RadioReplaceDriver) + 1 == kLanguageTextCount, "one id per text");
// These spot checks sit at the start of each page group and at both IDS_COL_PRINTERS rows. An id
// shifted against the rows, for example by a row inserted in the wrong group, fails one of them.
static_assert(KeyIs(TextId::Company, u"IDS_COMPANY") && KeyIs(TextId::WelcomeHead, u"IDS_LA_WELCOMEHEAD") &&
                  KeyIs(TextId::ColumnManufacturer, u"IDS_COL_MANUS") &&
                  KeyIs(TextId::ColumnFoundPrinters, u"IDS_COL_PRINTERS") &&
                  KeyIs(TextId::ListQueues, u"IDS_LA_LISTQU") && KeyIs(TextId::CompleteHead, u"IDS_LA_COMPLETEH") &&
                  KeyIs(TextId::RadioUnc, u"IDS_RADIO_UNC") &&
                  KeyIs(TextId::ColumnInstalledPrinters, u"IDS_COL_PRINTERS") &&
                  KeyIs(TextId::RadioReplaceDriver, u"IDS_RADIO_NOT_KEEP_PD"),
              "ids follow the table");
// 71 rows minus the one repeated IDS_COL_PRINTERS gives 70. A new accidental duplicate, or a
// duplicate removed, changes this count.
static_assert(CountDistinctKeys() == 70, "70 keys");

}  // namespace

// The row is returned by reference into the static table, so it stays valid for the program's
// lifetime.
const LanguageText& GetLanguageText(TextId id) { return kLanguageTexts[Index(id)]; }
