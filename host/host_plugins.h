#pragma once

class PluginRegistrar;
class PluginRegistry;

// The native services this program has, each serving its named channel once
// registered. A row of the plug-in list without one of these stays
// unregistered, and a call to its channel gets the not-implemented reply.
namespace host_plugins {

void registerPackageInfo(const PluginRegistrar &registrar);   // "package_info"
void registerUrlLauncher(const PluginRegistrar &registrar);   // "url_launcher"
void registerConnectivity(const PluginRegistrar &registrar);  // "connectivity"
void registerGeocoding(const PluginRegistrar &registrar);     // "geocoding"
void registerGeolocation(const PluginRegistrar &registrar);   // "geolocator"
void registerShare(const PluginRegistrar &registrar);         // "share"
void registerPreferences(const PluginRegistrar &registrar);   // "shared_preferences"
void registerKeepAwake(const PluginRegistrar &registrar);     // "wakelock"

// The host's start-up after the window exists: every plug-in in its fixed
// order, then the download manager on its two channels.
void registerHostFacilities(PluginRegistry &registry);

} // namespace host_plugins
