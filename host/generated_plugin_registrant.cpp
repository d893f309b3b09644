/*
 * Keeps the start-up table of services and binds it to a registry in one pass. A row's position
 * gives its turn; its function pointer and flag decide what happens on that turn. A new service
 * needs only a new row, as the loop treats all rows alike.
 */
#include "generated_plugin_registrant.h"
#include "host_plugins.h"

// The table is built on the first call and shared by reference afterwards. A row that leaves out
// the third value gets librariesOnly = false from the struct's default.
const std::vector<PluginEntry> &generatedPlugins()
{
    // Each service registers itself here as it is built; the order is fixed.
    static const std::vector<PluginEntry> plugins = {
        {QStringLiteral("AppLinksPlugin"), nullptr},
        {QStringLiteral("AudioSessionPlugin"), nullptr},
        {QStringLiteral("AudioPlayerPlugin"), nullptr},
        {QStringLiteral("CameraPlugin"), nullptr},
        {QStringLiteral("ConnectivityPlugin"), &host_plugins::registerConnectivity},
        {QStringLiteral("DeviceInfoPlugin"), nullptr},
        {QStringLiteral("EmojiPickerPlugin"), nullptr},
        {QStringLiteral("FilePickerPlugin"), nullptr},
        {QStringLiteral("FileSaverPlugin"), nullptr},
        {QStringLiteral("FileSelectorPlugin"), nullptr},
        {QStringLiteral("CloudCorePlugin"), nullptr},
        {QStringLiteral("AnalyticsPlugin"), nullptr},
        {QStringLiteral("CrashReportingPlugin"), nullptr},
        {QStringLiteral("PushMessagingPlugin"), nullptr},
        {QStringLiteral("LocalNotificationsPlugin"), nullptr},
        {QStringLiteral("TextToSpeechPlugin"), nullptr},
        {QStringLiteral("GeocodingPlugin"), &host_plugins::registerGeocoding},
        {QStringLiteral("GeolocationPlugin"), &host_plugins::registerGeolocation},
        {QStringLiteral("SecondAudioPlayerPlugin"), nullptr},
        {QStringLiteral("MediaEngineLibrariesPlugin"), nullptr, true},
        {QStringLiteral("CodeScannerPlugin"), nullptr},
        {QStringLiteral("ObjectStoreLibrariesPlugin"), nullptr, true},
        {QStringLiteral("PackageInfoPlugin"), &host_plugins::registerPackageInfo},
        {QStringLiteral("PdfRendererLibrariesPlugin"), nullptr, true},
        {QStringLiteral("AudioRecorderPlugin"), nullptr},
        {QStringLiteral("SharePlugin"), &host_plugins::registerShare},
        {QStringLiteral("PreferencesPlugin"), &host_plugins::registerPreferences},
        {QStringLiteral("SpeechToTextPlugin"), nullptr},
        {QStringLiteral("SqlitePlugin"), nullptr},
        {QStringLiteral("UrlLauncherPlugin"), &host_plugins::registerUrlLauncher},
        {QStringLiteral("PlatformVideoPlayerPlugin"), nullptr},
        {QStringLiteral("KeepAwakePlugin"), &host_plugins::registerKeepAwake},
        {QStringLiteral("MediaEngineVideoPlugin"), nullptr},
        {QStringLiteral("WebViewPlugin"), nullptr},
        {QStringLiteral("StreamingSitePlayerPlugin"), nullptr},
    };
    return plugins;
}

void registerGeneratedPlugins(PluginRegistry &registry)
{
    for (const PluginEntry &plugin : generatedPlugins()) {
        // Requested before the test below, so a row with a null function still reaches the
        // registry under its key. The registrar lives for one turn of the loop; a function that
        // receives it must not keep its address.
        const PluginRegistrar registrar = registry.registrarForPlugin(plugin.key);
        // ConnectivityPlugin has a function and no flag, so it is called; CameraPlugin holds null,
        // which must not be called through. The flag blocks the call even when a function is
        // given.
        if (plugin.registerWith && !plugin.librariesOnly) plugin.registerWith(registrar);
    }
}
