// Turning a print server's address into a filled ServerRecord: its address
// and host name, and over HTTP its queue list and its own name.
#pragma once

#include "setup/services/server_record.h"
#include "win32/types.h"

#include <string>

// The print server's web pages are on this port.
constexpr USHORT kPrintServerHttpPort = 80;
constexpr ULONGLONG kQueryTimeoutMs = 2000;

bool QueryServerByAddress(const std::u16string& address, ServerRecord* target, USHORT port = kPrintServerHttpPort);
bool FillServerRecord(const char* address, ServerRecord* target, USHORT port = kPrintServerHttpPort);
void ResolveServerAddress(const char* text, ServerRecord* record);
bool FetchQueueList(const ServerRecord& record, std::list<std::u16string>* queues, USHORT port = kPrintServerHttpPort);
void FetchRipDetails(const ServerRecord& record, std::u16string* displayName, USHORT port = kPrintServerHttpPort);
bool CanConnect(const char* host, USHORT port);
