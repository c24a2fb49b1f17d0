// quillan, the 32-bit build: the wizard in text (program/quillan_program.h
// of the wizard), which under WOW64 starts the 64-bit build it carries
// instead and ends with that program's exit code.
#include "setup/launcher/quillan_app_32.h"
#include "setup/wizard/program/quillan_program.h"

#include <cstdint>

// The 64-bit quillan, assembled in (x64_build.S.in).
extern "C" const unsigned char quillan_x64_build[];
extern "C" const uint32_t quillan_x64_build_size;

// The one application object, made before the program's entry.
CQL2AppRetail32 theApp(quillan_x64_build, quillan_x64_build_size);

int main(int argc, char** argv)
{
    const int outcome = RunQuillanProgram(argc, argv);
    if (!theApp.RanX64Build()) return outcome;
    // The host keeps the low eight bits of the 64-bit build's exit code: one
    // that would read as success there ends the program with 1.
    const auto code = static_cast<DWORD>(theApp.ExitInstance());
    return code != 0 && (code & 0xFF) == 0 ? 1 : static_cast<int>(code & 0xFF);
}
