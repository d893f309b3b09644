#pragma once

#include "core/channels/plugin_registry.h"

#include <QString>
#include <vector>

// The native services of the program, in the fixed order in which they are
// bound to the application at start-up.
struct PluginEntry {
    QString key;
    // Null for services that carry only native libraries (the registrar is
    // requested and nothing else), and for services not present in this build.
    void (*registerWith)(const PluginRegistrar &registrar);
    bool librariesOnly = false;
};

const std::vector<PluginEntry> &generatedPlugins();

// Registers every plug-in in order; registration cannot fail.
void registerGeneratedPlugins(PluginRegistry &registry);
