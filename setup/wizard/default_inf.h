// Where the model page looks for the driver INF to offer before the user
// picks one with Have Disk.
#pragma once

#include <string>

// The remembered INF: profile section "Directories", value "INFFile".
constexpr char16_t kInfProfileSection[] = u"Directories";
constexpr char16_t kInfProfileEntry[] = u"INFFile";

// The first existing file of at least one byte among: the first command-line
// argument; setup.inf, oemsetup.inf and the first *.inf of the current
// folder; the last INF named in its uninstall.log; the remembered INF.
// A relative one comes joined to the current folder.  Empty when there is
// none.
std::u16string FindDefaultInf();
