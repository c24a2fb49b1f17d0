// Whether this program is a 32-bit process on 64-bit Windows (WOW64).  The
// 32-bit build asks it for its driver environment and models section, and
// to decide whether to start the 64-bit build instead.
#pragma once

// Asked of kernel32's IsWow64Process once, under a lock of its own; later
// calls answer from the record without the lock.  A system without the
// function, or whose kernel32 does not load, answers false.
bool IsWow64();

// Test only: forgets the record, so that the next call asks again.
void ResetIsWow64ForTest();
