/*
 * Reads the execution level that the program's embedded manifest requests and applies it to the
 * simulated administrator mode. RequestedLevel walks the manifest by local element names, so
 * namespace prefixes do not matter. ApplyRequestedExecutionLevel then uses the simulated OS
 * version and admin mode to decide whether the program runs as it is, is elevated after consent,
 * or is refused.
 */
#include "win32/execution_level.h"

#include "win32/errors.h"
#include "win32/modules.h"
#include "win32/resources.h"
#include "win32/simulation.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace winsim {
namespace {

struct ExecutionLevel {
    const char* name;
    bool elevatesFilteredAdministrator;  // after the user's consent
    bool refusesOtherUsers;
};

constexpr ExecutionLevel kLevels[] = {
    {"asInvoker", false, false},
    {"highestAvailable", true, false},
    {"requireAdministrator", true, true},
};
constexpr const ExecutionLevel* kAsInvoker = &kLevels[0];

// The element's name without its namespace prefix.
const char* LocalName(const pugi::xml_node& node)
{
    const char* colon = std::strrchr(node.name(), ':');
    return colon ? colon + 1 : node.name();
}

pugi::xml_node Child(const pugi::xml_node& node, const char* localName)
{
    // Returns the first match. A null node passed in yields a null node back, so the chain below
    // runs through missing elements without any checks.
    for (pugi::xml_node child : node.children()) {
        if (std::strcmp(LocalName(child), localName) == 0) return child;
    }
    return {};
}

// The level the program's manifest requests; null for one that cannot be
// read.
const ExecutionLevel* RequestedLevel()
{
    HMODULE program = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(program, MAKEINTRESOURCEW(CREATEPROCESS_MANIFEST_RESOURCE_ID), RT_MANIFEST);
    // A program with no manifest runs asInvoker; a manifest that fails to parse, or that names an
    // unknown level, is an error.
    if (!resource) return kAsInvoker;
    pugi::xml_document manifest;
    if (!manifest.load_buffer(LockResource(LoadResource(program, resource)), SizeofResource(program, resource)))
        return nullptr;
    pugi::xml_node request = Child(manifest, "assembly");
    for (const char* element : {"trustInfo", "security", "requestedPrivileges", "requestedExecutionLevel"})
        request = Child(request, element);
    // A manifest without a requestedExecutionLevel element also means asInvoker.
    if (!request) return kAsInvoker;
    const char* wanted = request.attribute("level").value();
    for (const ExecutionLevel& level : kLevels) {
        if (std::strcmp(level.name, wanted) == 0) return &level;
    }
    return nullptr;
}

}  // namespace

DWORD ApplyRequestedExecutionLevel()
{
    const ExecutionLevel* level = RequestedLevel();
    if (!level) return ERROR_SXS_CANT_GEN_ACTCTX;
    const OsVersion os = SimulatedOsVersion();
    // Windows before NT 6 has no User Account Control, so every requested level runs.
    if (os.platformId != VER_PLATFORM_WIN32_NT || os.major < 6) return ERROR_SUCCESS;
    switch (SimulatedAdmin()) {
    case AdminMode::Member:
    case AdminMode::Elevated:
        return ERROR_SUCCESS;
    case AdminMode::Limited:
        if (!level->elevatesFilteredAdministrator) return ERROR_SUCCESS;
        std::fputs("User Account Control: the program asks for administrator rights; the user (WINSIM_ADMIN=limited) "
                   "consents, and it runs elevated\n",
                   stderr);
        // A process keeps its token, and the processes it starts inherit it.
        setenv("WINSIM_ADMIN", "elevated", 1);
        // This process switches its own mode too, after the environment has been set for the
        // processes it starts.
        SetSimulatedAdmin(AdminMode::Elevated);
        return ERROR_SUCCESS;
    case AdminMode::None:
        // A user without administrator rights can run asInvoker and highestAvailable, but
        // requireAdministrator fails with ERROR_ELEVATION_REQUIRED.
        return level->refusesOtherUsers ? ERROR_ELEVATION_REQUIRED : ERROR_SUCCESS;
    }
    return ERROR_SUCCESS;
}

}  // namespace winsim
