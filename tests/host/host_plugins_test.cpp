// The native services the program binds at start-up: which plug-in rows have
// a channel behind them, what those channels answer, and that the rows left
// without one answer "not implemented".
#include "support/test_paths.h"
#include "core/channels/method_channel.h"
#include "core/channels/plugin_registry.h"
#include "core/constants/settings.h"
#include "generated_plugin_registrant.h"
#include "hls_download/hls_download_manager.h"
#include "host_plugins.h"
#include "persistence/preference_store.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"
#include "support/test_env.h"
#include "utils/share/share_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace host_plugins_test {

// The rows that have a service of this program behind them, and its channel.
const QHash<QString, QString> kServedRows = {
    {"ConnectivityPlugin", "connectivity"}, {"GeocodingPlugin", "geocoding"},
    {"GeolocationPlugin", "geolocator"},    {"PackageInfoPlugin", "package_info"},
    {"SharePlugin", "share"},               {"PreferencesPlugin", "shared_preferences"},
    {"UrlLauncherPlugin", "url_launcher"},  {"KeepAwakePlugin", "wakelock"},
};

class HostPlugins : public ::testing::Test {
protected:
    // The order matters. The service has to be up before its base URL can go into the environment,
    // the settings are reloaded after that change so that they can pick it up, and the channels
    // are bound last, with the settings already in place.
    void SetUp() override
    {
        service.serveFolder(test_paths::source("/tests/data/service"));
        env.set("ZOLVANI_GEOCODER_URL", (service.baseUrl() + QStringLiteral("/geo")).toUtf8());
        Settings::reload();
        host_plugins::registerHostFacilities(registry);
    }
    void TearDown() override
    {
        // The download manager is shared by the whole process. It is detached here because
        // GoogleTest runs TearDown while the fixture's members still exist.
        HlsDownloadManager::shared().detach();
        // The environment goes back first and the settings are read after it. The other way round,
        // the geocoder URL of this test would stay in the settings for the next one.
        env.restore();
        Settings::reload();
    }

    QVariant call(const QString &channel, const QString &method, const QVariant &arguments = {})
    {
        // Blocks until the reply is there. A failure reply comes out of the wait as an exception,
        // which failureCode() and the EXPECT_THROW checks build on.
        return test_env::wait(MethodChannels::instance().invoke(channel, method, arguments));
    }
    // The code of the channel's failure reply; empty when it answered.
    QString failureCode(const QString &channel, const QString &method, const QVariant &arguments = {})
    {
        // Catches ChannelError and nothing else, so an exception of an unrelated type still fails
        // the test. A call that answers gives an empty string, so comparing with "INVALID_ARG"
        // also fails when bad arguments were accepted.
        try {
            call(channel, method, arguments);
        } catch (const ChannelError &error) {
            return error.code();
        }
        return {};
    }

    test_env::Sandbox sandbox;
    test_env::EnvOverrides env;
    fake_api::FakeApiService service;
    PluginRegistry registry;
};

TEST_F(HostPlugins, EveryRowIsAskedForAndOnlyTheServedOnesHaveAChannel)
{
    // Rows are asked for whether or not a channel stands behind them, so this counts the whole
    // table and not just the served rows.
    EXPECT_EQ(registry.requestedKeys().size(), 35);
    QSet<QString> bound;
    for (const PluginEntry &plugin : generatedPlugins())
        if (plugin.registerWith) bound.insert(plugin.key);
    // Comparing sets checks both directions: a row that gains a registration function without an
    // entry in kServedRows fails, and so does an entry whose row has lost its function.
    EXPECT_EQ(bound, QSet<QString>(kServedRows.keyBegin(), kServedRows.keyEnd()));
    for (auto it = kServedRows.cbegin(); it != kServedRows.cend(); ++it) {
        EXPECT_TRUE(MethodChannels::instance().hasHandler(it.value())) << it.value().toStdString();
        // A method the service does not know is "not implemented", like an absent channel.
        EXPECT_THROW(call(it.value(), "noSuchMethod"), ChannelNotImplemented) << it.value().toStdString();
    }
    // Rows without a service of their own: no channel answers for them.
    for (const char *channel : {"camera", "device_info", "local_notifications", "text_to_speech", "audio_recorder"})
        EXPECT_THROW(call(channel, "anything"), ChannelNotImplemented) << channel;
}

TEST_F(HostPlugins, GeocodingAsksTheGeocoderOfTheSettings)
{
    const QVariantList marks =
        call("geocoding", "placemarkFromCoordinates", QVariantMap{{"latitude", 20.2961}, {"longitude", 85.8245}}).toList();
    // An assertion that ends the test, because marks[0] below must not be read from an empty list.
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].toMap().value("administrativeArea"), "Orissa");
    EXPECT_EQ(marks[0].toMap().value("locality"), "Bhubaneswar");
    const QVariantList positions = call("geocoding", "locationFromAddress", QVariantMap{{"address", "Khordha"}}).toList();
    ASSERT_EQ(positions.size(), 1);
    EXPECT_DOUBLE_EQ(positions[0].toMap().value("latitude").toDouble(), 20.2961);
    EXPECT_DOUBLE_EQ(positions[0].toMap().value("longitude").toDouble(), 85.8245);

    // Each row breaks one rule: a latitude given as text, even though "20.3" reads as a number, a
    // latitude above 90 degrees, a missing latitude, an address of blanks only, and no address at
    // all.
    const struct {
        const char *method;
        QVariantMap arguments;
    } invalid[] = {
        {"placemarkFromCoordinates", {{"latitude", "20.3"}, {"longitude", 85.8}}},
        {"placemarkFromCoordinates", {{"latitude", 91.0}, {"longitude", 85.8}}},
        {"placemarkFromCoordinates", {{"longitude", 85.8}}},
        {"locationFromAddress", {{"address", "  "}}},
        {"locationFromAddress", {}},
    };
    for (const auto &c : invalid)
        EXPECT_EQ(failureCode("geocoding", c.method, c.arguments), "INVALID_ARG") << c.method;

    // The address is valid this time and only the reply is broken, so the failure must carry a
    // different code from the one for bad arguments.
    service.on("GET", "/geo/search", fake_api::Reply::malformedJson());
    EXPECT_EQ(failureCode("geocoding", "locationFromAddress", QVariantMap{{"address", "Patna"}}), "GEOCODING_FAILED");
}

TEST_F(HostPlugins, GeolocationAnswersWithThePlatformsService)
{
    // Only the type is checked, since whether location is switched on depends on the machine that
    // runs the test.
    EXPECT_EQ(call("geolocator", "isLocationServiceEnabled").typeId(), QMetaType::Bool);
}

TEST_F(HostPlugins, ShareOpensTheShareDialog)
{
    const QVariantMap course{{"text", "https://zolvani.com/course/abc"}, {"subject", "A course"}};
    // This call has to come before the connection below, while nothing listens to the dialog's
    // signal yet.
    EXPECT_EQ(call("share", "share", course), "unavailable") << "no window to show the dialog in";
    // The application root shows the dialog; here the test takes Copy text.
    ShareDialog &dialog = ShareDialog::instance();
    QString heading;
    // The choice is made inside the signal, because call() does not return before the share has
    // its result.
    const auto shown = QObject::connect(&dialog, &ShareDialog::asked, &dialog, [&](int ticket) {
        heading = dialog.title(ticket);
        dialog.choose(ticket, QStringLiteral("copyText"));
    });
    EXPECT_EQ(call("share", "share", course), "success");
    // The dialog outlives this test and the lambda refers to the local heading, so the connection
    // must not stay behind.
    QObject::disconnect(shown);
    EXPECT_EQ(heading, "A course");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://zolvani.com/course/abc");
    EXPECT_EQ(failureCode("share", "share", QVariantMap{{"text", 5}}), "INVALID_ARG");
}

TEST_F(HostPlugins, PreferencesKeepTheStoresKinds)
{
    // A list of strings is stored as a string list, and an int as a 64-bit number. The value 1 <<
    // 40 is 1099511627776, which does not fit in 32 bits and so would show up a narrowing on the
    // way.
    const struct {
        QVariant given;
        QVariant stored;
    } kept[] = {
        {QVariant(true), QVariant(true)},
        {QVariant(7), QVariant(qint64(7))},
        {QVariant(qint64(1) << 40), QVariant(qint64(1) << 40)},
        {QVariant(0.5), QVariant(0.5)},
        {QVariant("text"), QVariant("text")},
        {QVariantList{"a", "b"}, QVariant(QStringList{"a", "b"})},
    };
    // All rows write the same key, so each one also replaces a value of another kind. The result
    // is read twice, from the store itself and through the channel.
    for (const auto &c : kept) {
        EXPECT_EQ(call("shared_preferences", "setValue", QVariantMap{{"key", "k"}, {"value", c.given}}), true);
        EXPECT_EQ(PreferenceStore::instance().value("k"), c.stored) << c.given.typeName();
        EXPECT_EQ(call("shared_preferences", "getAll").toMap().value("k"), c.stored);
    }
    for (const QVariant &refused : {QVariant(QVariantMap{{"a", 1}}), QVariant(QVariantList{1, 2}), QVariant()})
        EXPECT_EQ(failureCode("shared_preferences", "setValue", QVariantMap{{"key", "k"}, {"value", refused}}),
                  "INVALID_ARG");
    EXPECT_EQ(failureCode("shared_preferences", "setValue", QVariantMap{{"key", ""}, {"value", 1}}), "INVALID_ARG");
    // The key still exists here: the last row of the table left the list "a", "b" under it.
    EXPECT_EQ(call("shared_preferences", "remove", QVariantMap{{"key", "k"}}), true);
    EXPECT_FALSE(call("shared_preferences", "getAll").toMap().contains("k"));
}

TEST_F(HostPlugins, KeepAwakeHoldsAndReleasesTheDisplayLock)
{
    call("wakelock", "toggle", QVariantMap{{"enable", true}});
    EXPECT_EQ(call("wakelock", "isEnabled"), true);
    call("wakelock", "toggle", QVariantMap{{"enable", false}});
    EXPECT_EQ(call("wakelock", "isEnabled"), false);
    // The text "yes" is refused instead of being converted to true.
    EXPECT_EQ(failureCode("wakelock", "toggle", QVariantMap{{"enable", "yes"}}), "INVALID_ARG");
}

} // namespace host_plugins_test
