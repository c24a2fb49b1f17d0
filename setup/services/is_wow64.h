// Whether this program runs as a 32-bit process on 64-bit Windows, asked
// once per process through kernel32's IsWow64Process; false where the
// system lacks it.
#pragma once

bool IsWow64();

// Test only: forgets the answer, so that the next call asks again.
void ResetIsWow64ForTest();
