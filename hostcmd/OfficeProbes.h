#pragma once

class Registry;

// The highest Office version, 12 down to 8, whose key
// HKEY_LOCAL_MACHINE\Software\Microsoft\Office\<n>.0\Word (or \Access)
// exists; 0 when none does.
int GetInstalledWordVersion(const Registry& registry);
int GetInstalledAccessVersion(const Registry& registry);

// Where no version is registered: the office suite that does the work here
// counts as the highest version, 12, when it has its word processor (or its
// database program); else 0.
int GetSuiteWordVersion();
int GetSuiteAccessVersion();
