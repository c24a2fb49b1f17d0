// The own page's dialog templates, resources of vessa_ui: 111 for screens
// taller than 600 pixels, 112 for the others.  Both are extended templates
// without controls: the settings library fills the page.
#pragma once

#include <vector>

#include "win32/resources.h"

constexpr WORD kOwnPageTemplate = 111;
constexpr WORD kOwnPageTemplateSmall = 112;

// The module's resource table, handed to the loader at process attach.
std::vector<winsim::ModuleResource> OwnPageResources();
