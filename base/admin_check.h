// Whether the user is an administrator.  Every call loads and frees its own
// reference to Advapi32; a missing library or function gives false.
#pragma once

// True when the caller's effective token is a member of the built-in
// Administrators group.
bool IsAdministratorsMember();

// True when the user is an administrator, also when running with the
// limited token of an administrator account (Windows Vista and later): then
// the linked, elevated token is tested.
bool IsUserAdministrator();
