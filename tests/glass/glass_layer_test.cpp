// The app's glass layer: preferences, tuner, look, host, pill and pad.
#include "glass_scene.h"
#include "liquid_glass_surface.h"
#include "persistence/shared_preference_manager.h"
#include "support/test_env.h"
#include "utils/glass/glass_adaptive_tuner.h"
#include "utils/glass/glass_preferences.h"
#include "utils/glass/zv_glass.h"
#include "support/coro_wait.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Tests the app's glass code from stored strings up to rendered QML. The preferences and the tuner
// are process-wide singletons, so the fixture discards them around each test and replaces the
// build stamp and processor count with fixed values. A typical test writes keys to the store,
// loads the preferences and reads the parsed result; the write has to come first, because one
// instance reads the store once. The later tests build a QML host scene and check that the pill
// and pad take their look from the stored frost, the theme and the host's pinned quality.
const QString kStamp = QStringLiteral("release;2.4.1+87;");

// The constructor body runs after the members are built and the destructor body runs before they
// are destroyed, so the singletons are reset while the sandbox and the store still exist.
class GlassLayerTest : public testing::Test {
protected:
    GlassLayerTest()
    {
        // An instance left by an earlier test would still count as loaded and keep its old values.
        GlassAdaptiveTuner::resetInstance();
        GlassPreferences::resetInstance();
        // Tuned tiers count only when the stored stamp equals this one, so a fixed value keeps the
        // results independent of the real build.
        GlassPreferences::setStampProviderForTesting([] { return kStamp; });
        // Eight processors give a device cap of ultra, which leaves tuned ceilings unlowered
        // unless a test asks for fewer.
        processors(8);
    }
    ~GlassLayerTest() override
    {
        GlassAdaptiveTuner::resetInstance();
        GlassPreferences::resetInstance();
        // Empty functions remove the two overrides, which are static and would otherwise carry
        // over into later tests.
        GlassPreferences::setStampProviderForTesting({});
        LiquidGlassDeviceHints::setProcessorCountForTesting({});
    }

    static void processors(int count)
    {
        // The count is captured by value because the provider is called after this function has
        // returned.
        LiquidGlassDeviceHints::setProcessorCountForTesting([count] { return std::optional<int>(count); });
    }

    GlassPreferences &loaded()
    {
        GlassPreferences &preferences = GlassPreferences::getInstance();
        // The returned future is dropped because load() has finished its work when it returns,
        // which LoadRunsOncePerProcess checks. An instance that is already loaded reads nothing
        // new here, so a test calls resetInstance() before a second round.
        preferences.load();
        return preferences;
    }

    // Declared before the store, so it is built first and destroyed last.
    test_env::Sandbox sandbox;
    SharedPreferenceManager store;
};

} // namespace

TEST_F(GlassLayerTest, FreshInstallHasTheDefaults)
{
    GlassPreferences &preferences = GlassPreferences::getInstance();
    // Connected before load(), so the one signal that loading emits is counted.
    QSignalSpy changes(&preferences, &GlassPreferences::changed);
    EXPECT_FALSE(preferences.loaded());
    preferences.load();

    EXPECT_TRUE(preferences.loaded());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_DOUBLE_EQ(preferences.frost(), 0.6);
    EXPECT_EQ(preferences.effects(), GlassEffects::automatic);
    EXPECT_FALSE(preferences.benchmark());
    EXPECT_FALSE(preferences.hints());
    EXPECT_FALSE(preferences.tunedTier());
    EXPECT_FALSE(preferences.tunedFloor());
    EXPECT_EQ(preferences.stamp(), kStamp);
    EXPECT_EQ(preferences.tunedCeiling(), LiquidGlassTier::ultra);
    // The cap is looked up when the ceiling is asked for, not remembered from load(): with no
    // stored ceiling, going from 8 to 4 processors lowers the answer from ultra to medium without
    // a reload.
    processors(4);
    EXPECT_EQ(preferences.tunedCeiling(), LiquidGlassTier::medium);
}

TEST_F(GlassLayerTest, FrostIsReadAsANumberAndClamped)
{
    // Numbers outside 0 to 1 go to the nearer end (1.7 becomes 1.0, -3 becomes 0.0) and
    // surrounding spaces are ignored. Text that is no number gives the default 0.6, and so does
    // "nan", which parses as a number but cannot be ordered against the limits.
    const std::pair<const char *, qreal> rows[] = {
        {"0.25", 0.25}, {"1.7", 1.0}, {"-3", 0.0}, {"frosty", 0.6}, {"", 0.6}, {" 0.5 ", 0.5}, {"nan", 0.6},
    };
    for (auto [text, frost] : rows) {
        // Without a fresh instance the later rows would still see the first row's value.
        GlassPreferences::resetInstance();
        store.setString(GlassPreferences::frostKey, QString::fromLatin1(text));
        EXPECT_DOUBLE_EQ(loaded().frost(), frost) << text;
    }
}

TEST_F(GlassLayerTest, EffectsNameFallsBackToAuto)
{
    store.setString(GlassPreferences::effectsKey, QStringLiteral("reduced"));
    EXPECT_EQ(loaded().effects(), GlassEffects::reduced);
    GlassPreferences::resetInstance();
    // Names match by exact case, so "Reduced" is unknown and falls back to automatic.
    store.setString(GlassPreferences::effectsKey, QStringLiteral("Reduced"));
    EXPECT_EQ(loaded().effects(), GlassEffects::automatic);
    // The stored name is "auto", which differs from the enumerator's own name.
    EXPECT_EQ(glassEffectsName(GlassEffects::automatic), QStringLiteral("auto"));
}

TEST_F(GlassLayerTest, TunedTiersCountOnlyForThisBuild)
{
    // Version 2.4.1 and build 87 give the fixture's stamp, which ties the fixed string to the real
    // format.
    EXPECT_EQ(glassBuildStamp(QStringLiteral("2.4.1"), QStringLiteral("87")), kStamp);
    store.setString(GlassPreferences::tunedTierKey, QStringLiteral("high"));
    store.setString(GlassPreferences::tunedCeilingKey, QStringLiteral("bogus"));
    store.setString(GlassPreferences::tunedFloorKey, QStringLiteral("low"));

    // The tier and floor names are valid, but the stamp belongs to another version, so both are
    // withheld.
    store.setString(GlassPreferences::tunedStampKey, QStringLiteral("release;2.4.0+80;"));
    EXPECT_FALSE(loaded().tunedTier());
    EXPECT_FALSE(loaded().tunedFloor());

    GlassPreferences::resetInstance();
    // Only the stamp is rewritten. The other keys stay as stored above, so the changed result
    // comes from the stamp alone.
    store.setString(GlassPreferences::tunedStampKey, kStamp);
    GlassPreferences &preferences = loaded();
    EXPECT_EQ(preferences.tunedTier(), LiquidGlassTier::high);
    // An unknown name voids just its own key: "bogus" leaves no stored ceiling while the tier and
    // floor are still read.
    EXPECT_FALSE(preferences.storedTunedCeiling());
    EXPECT_EQ(preferences.tunedFloor(), LiquidGlassTier::low);
}

TEST_F(GlassLayerTest, TunedCeilingNeverExceedsTheDeviceCap)
{
    // Without a matching stamp the stored ceiling would be ignored and the device cap returned
    // instead.
    store.setString(GlassPreferences::tunedStampKey, kStamp);
    store.setString(GlassPreferences::tunedCeilingKey, QStringLiteral("high"));
    EXPECT_EQ(loaded().tunedCeiling(), LiquidGlassTier::high);

    GlassPreferences::resetInstance();
    store.setString(GlassPreferences::tunedCeilingKey, QStringLiteral("ultra"));
    // The lower of the stored ceiling and the device cap wins. Ultra is stored, but 4 processors
    // allow only medium; in the case above, high lies under the cap of ultra and is kept.
    processors(4);
    EXPECT_EQ(loaded().tunedCeiling(), LiquidGlassTier::medium);
}

TEST_F(GlassLayerTest, BadBenchmarkIsSkippedAndTheRestKept)
{
    // Four ways to fail: text that is not JSON, JSON that is not an object, an unknown tier name,
    // and a field of the wrong type.
    const char *broken[] = {"{not json", "[1, 2]", R"({"tier": "turbo"})", R"({"frames": "many"})"};
    for (const char *text : broken) {
        GlassPreferences::resetInstance();
        // Differs from the default 0.6, so reading 0.3 back proves that frost came from the store
        // despite the bad benchmark.
        store.setString(GlassPreferences::frostKey, QStringLiteral("0.3"));
        store.setString(GlassPreferences::benchmarkKey, QString::fromLatin1(text));
        GlassPreferences &preferences = loaded();
        EXPECT_TRUE(preferences.loaded()) << text;
        EXPECT_DOUBLE_EQ(preferences.frost(), 0.3) << text;
        EXPECT_FALSE(preferences.benchmark()) << text;
        EXPECT_EQ(store.getString(GlassPreferences::benchmarkKey), QString::fromLatin1(text)) << text << ": reading writes nothing";
    }
}

TEST_F(GlassLayerTest, StoredBenchmarkIsRead)
{
    store.setString(GlassPreferences::benchmarkKey, QStringLiteral(R"({"tier": "medium", "measured": true, "cap": "high"})"));
    const auto benchmark = loaded().benchmark();
    // Stops the test here if nothing was parsed, since the lines below dereference the optional.
    ASSERT_TRUE(benchmark);
    EXPECT_EQ(benchmark->tier, LiquidGlassTier::medium);
    EXPECT_TRUE(benchmark->measured);
    EXPECT_EQ(benchmark->cap, LiquidGlassTier::high);
}

TEST_F(GlassLayerTest, AKeyOfAnotherKindFailsTheBlockButStillLoads)
{
    // Frost is kept as a string. The integer 1 would be a valid amount, so getting 0.6 shows that
    // it is not converted and the default stays, while load() still completes.
    store.setInt(GlassPreferences::frostKey, 1);
    GlassPreferences &preferences = loaded();
    EXPECT_TRUE(preferences.loaded());
    EXPECT_DOUBLE_EQ(preferences.frost(), 0.6);
}

TEST_F(GlassLayerTest, FailingStampSkipsTunedTiers)
{
    // An exception from the provider must not escape load(). The stamp stays empty and the tuned
    // tier is withheld although a name is stored, while frost, which does not depend on the stamp,
    // is still read.
    GlassPreferences::setStampProviderForTesting([]() -> QString { throw std::runtime_error("no package info"); });
    store.setString(GlassPreferences::tunedStampKey, QString());
    store.setString(GlassPreferences::tunedTierKey, QStringLiteral("low"));
    store.setString(GlassPreferences::frostKey, QStringLiteral("0.9"));
    GlassPreferences &preferences = loaded();
    EXPECT_TRUE(preferences.loaded());
    EXPECT_EQ(preferences.stamp(), QString());
    EXPECT_FALSE(preferences.tunedTier());
    EXPECT_DOUBLE_EQ(preferences.frost(), 0.9);
}

TEST_F(GlassLayerTest, LoadRunsOncePerProcess)
{
    GlassPreferences &preferences = GlassPreferences::getInstance();
    QSignalSpy changes(&preferences, &GlassPreferences::changed);
    QFuture<void> first = preferences.load();
    // Written between the two calls to show that the second does not read the store again: frost
    // stays at 0.6 and no second signal is emitted.
    store.setString(GlassPreferences::frostKey, QStringLiteral("0.1"));
    QFuture<void> second = preferences.load();
    EXPECT_TRUE(first.isFinished());
    EXPECT_TRUE(second.isFinished());
    EXPECT_DOUBLE_EQ(preferences.frost(), 0.6);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(GlassLayerTest, NothingPendingMeansRoutePushesChangeNothing)
{
    GlassPreferences &preferences = loaded();
    // Created after loading, so the signal from load() itself is not counted.
    QSignalSpy changes(&preferences, &GlassPreferences::changed);
    // Returns false when no tuned tier is waiting to be applied. The route observer's push must
    // likewise leave the preferences silent.
    EXPECT_FALSE(preferences.applyTunedTier());
    GlassTierObserver().didPush();
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(GlassLayerTest, TunerOnlyLoadsAndSubscribes)
{
    store.setString(GlassPreferences::frostKey, QStringLiteral("0.4"));
    GlassAdaptiveTuner &tuner = GlassAdaptiveTuner::getInstance();
    EXPECT_FALSE(tuner.controller());
    // Nothing has called load() yet, so the loaded state and the frost of 0.4 checked below come
    // from start() itself.
    test_env::wait(tuner.start());
    EXPECT_TRUE(tuner.started());
    EXPECT_TRUE(GlassPreferences::getInstance().loaded());
    EXPECT_DOUBLE_EQ(GlassPreferences::getInstance().frost(), 0.4);
    test_env::wait(tuner.start()); // effective once
    EXPECT_TRUE(tuner.started());
}

TEST_F(GlassLayerTest, TunerStopsAControllerWhenItSyncs)
{
    // The source is declared before the controller, so it outlives the controller that was started
    // on it.
    class Source : public LiquidGlassFrameTimingSource {} source;
    LiquidGlassAdaptiveQuality controller;
    controller.start(&source);
    GlassAdaptiveTuner &tuner = GlassAdaptiveTuner::getInstance();
    // Set before start(), so the tuner finds a running controller when it syncs. It has to stop
    // that controller and leave its tier at ultra.
    tuner.setControllerForTesting(&controller);
    test_env::wait(tuner.start());
    EXPECT_FALSE(controller.running());
    EXPECT_EQ(controller.tier(), LiquidGlassTier::ultra);
}

TEST_F(GlassLayerTest, AppLookFollowsBrightnessFrostAndLift)
{
    const LiquidGlassSettings pill = zvGlassSettings(true, 0.6, true);
    // rgb() reports an opaque alpha, so the mask leaves only the colour; the real alpha is checked
    // on its own.
    EXPECT_EQ(pill.tint.rgb() & 0xFFFFFF, 0x6C7290u);
    EXPECT_NEAR(pill.tint.alphaF(), 0.304, 1e-4);
    EXPECT_DOUBLE_EQ(pill.glaze, 0.06);
    // The lift changes the tint and glaze but keeps the blur of the plain dark look.
    EXPECT_DOUBLE_EQ(pill.blur, LiquidGlassSettings::frost(0.6, dark).blur);

    // The lift applies to the dark look only: dark without it, and light even with it, equal the
    // plain frost looks.
    EXPECT_EQ(zvGlassSettings(true, 0.6, false), LiquidGlassSettings::frost(0.6, dark));
    EXPECT_EQ(zvGlassSettings(false, 0.6, true), LiquidGlassSettings::frost(0.6, light));

    // No amount given: the stored one.
    store.setString(GlassPreferences::frostKey, QStringLiteral("0.25"));
    loaded();
    EXPECT_EQ(zvGlassSettings(false), LiquidGlassSettings::frost(0.25, light));
    // An amount given by the caller wins over the stored 0.25.
    EXPECT_EQ(zvGlassSettings(false, 0.9), LiquidGlassSettings::frost(0.9, light));
}

TEST_F(GlassLayerTest, HostPinsTheMinimalQualityOverThePage)
{
    const QColor page(0x10, 0x12, 0x18);
    const LiquidGlassQuality quality = glassHostQuality(page);
    EXPECT_EQ(quality.tier, LiquidGlassTier::minimal);
    EXPECT_TRUE(quality.solid);
    // The same page colour fills both slots, so the solid backing does not depend on the
    // brightness.
    EXPECT_EQ(quality.solidLight, page);
    EXPECT_EQ(quality.solidDark, page);

    // Glow needs both the flag and a quality that allows it. The minimal quality refuses it even
    // when the flag is set.
    EXPECT_FALSE(glassScrollUsesGlow(true, quality));
    EXPECT_FALSE(glassScrollUsesGlow(false, LiquidGlassQuality::unrestricted()));
    EXPECT_TRUE(glassScrollUsesGlow(true, LiquidGlassQuality::unrestricted()));
}

namespace {

// A page of busy content under the host, with the app's pill and pad on it.
QByteArray hostScene(bool darkTheme)
{
    const QByteArray dark = darkTheme ? "true" : "false";
    // pageColor is bound to the host's own dark property, so a test can switch the theme by
    // setting dark alone. The stripes start at x = -40 and step by 32 up to 376, so they pass
    // beneath the pills and the pad. The object names are what the tests search for.
    return R"(
    GlassQualityHost {
        id: host
        dark: )" + dark + R"(
        pageColor: dark ? "#101218" : "#F2F2F7"
        Item {
            Rectangle { anchors.fill: parent; color: host.pageColor }
            Repeater {
                model: 14
                Rectangle {
                    x: index * 32 - 40; y: -20; width: 14; height: 360; rotation: 20
                    color: ["#E53935", "#FDD835", "#43A047", "#1E88E5", "#8E24AA"][index % 5]
                }
            }
            Text {
                x: 8; y: 150; width: 404; wrapMode: Text.Wrap; font.pixelSize: 13
                color: host.dark ? "#C8C8D0" : "#333340"
                text: "Daily quiz · Reasoning · Quantitative aptitude · General awareness · English · "
                    + "Current affairs · Mock tests · Previous year papers · Study plan · Streak 12 days"
            }
            ZvGlassPill {
                objectName: "pill"
                x: 24; y: 24; width: 170; height: 56
                text: "Daily quiz"
            }
            ZvGlassPill {
                objectName: "plainPill"
                x: 226; y: 24; width: 170; height: 56
                text: "Mock tests"
            }
            ZvGlassPad {
                objectName: "pad"
                x: 24; y: 104; width: 372
                header: Text {
                    leftPadding: 16
                    text: "Free content"
                    font.pixelSize: 17; font.weight: Font.DemiBold
                    color: host.dark ? "#F2F2F7" : "#1C1C1E"
                }
                Text {
                    leftPadding: 16; rightPadding: 16
                    text: "Solved papers and quizzes, free for everyone."
                    wrapMode: Text.Wrap
                    color: host.dark ? "#C8C8D0" : "#3A3A44"
                }
            }
        }
    })";
}

} // namespace

TEST_F(GlassLayerTest, PillAndPadOnTheHostInBothThemes)
{
    loaded();
    for (bool darkTheme : {false, true}) {
        const char *theme = darkTheme ? "dark" : "light";
        GlassScene scene(QSize(420, 300));
        ASSERT_TRUE(scene.load(hostScene(darkTheme)));
        auto *pill = scene.find(QStringLiteral("pill"));
        auto *pad = scene.find(QStringLiteral("pad"));
        // The look belongs to a named surface inside the pill and is reached through its property,
        // since the pill itself is found as a plain QQuickItem.
        auto *pillLook = pill->findChild<QQuickItem *>(QStringLiteral("pillSurface"))->property("look").value<LiquidGlassLook *>();
        auto *padLook = pad->findChild<QQuickItem *>(QStringLiteral("padSurface"))->property("look").value<LiquidGlassLook *>();
        ASSERT_TRUE(pillLook && padLook);

        // Solid because the host pins the minimal quality.
        EXPECT_TRUE(pillLook->solid()) << theme;
        EXPECT_TRUE(padLook->solid()) << theme;
        EXPECT_EQ(pillLook->dark(), darkTheme);
        // The frosted tints laid opaque over the page: the dark pill is the lifted violet-grey.
        EXPECT_EQ(pillLook->tint().name(QColor::HexArgb), QLatin1String(darkTheme ? "#ff2c2f3c" : "#fff8f8fb")) << theme;
        // The dark pill's red channel is tint 0x6C at alpha 0.304 over page 0x10: 16 + 92 * 0.304
        // = 44, or 0x2C. The dark pad has no lift and so ends in another grey, while in the light
        // theme both come out alike.
        EXPECT_EQ(padLook->tint().name(QColor::HexArgb), QLatin1String(darkTheme ? "#ff3e3f43" : "#fff8f8fb")) << theme;
        EXPECT_EQ(padLook->effectiveSettings().blur, 0);
        EXPECT_EQ(padLook->effectiveSettings().magnification, 1);
        scene.save(QStringLiteral("app_glass_%1").arg(QLatin1String(theme)));

        // The centre of the pill: 24 + 170 / 2 = 109 and 24 + 56 / 2 = 52. It has to follow the
        // geometry in hostScene().
        QTest::mousePress(&scene.window(), Qt::LeftButton, {}, QPoint(109, 52));
        EXPECT_TRUE(pill->property("pressed").toBool());
        EXPECT_TRUE(pillLook->innerShadow());
        // The pressed state is there at once, but the scale takes time to reach 0.99, so it is
        // polled. The picture is saved only after that.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return qFuzzyCompare(pill->findChild<QQuickItem *>(QStringLiteral("pillSurface"))->scale(), 0.99);
        }, 20000));
        scene.save(QStringLiteral("app_glass_%1_pressed").arg(QLatin1String(theme)));
        QTest::mouseRelease(&scene.window(), Qt::LeftButton, {}, QPoint(109, 52));
    }
}

TEST_F(GlassLayerTest, ThemeSwitchRepaintsOverTheNewPage)
{
    loaded();
    GlassScene scene;
    QQuickItem *host = scene.load(hostScene(false));
    ASSERT_TRUE(host);
    // Fetched before the switch, so the same look object has to update in place.
    auto *padLook = scene.find(QStringLiteral("pad"))->findChild<QQuickItem *>(QStringLiteral("padSurface"))
                        ->property("look").value<LiquidGlassLook *>();
    host->setProperty("dark", true);
    EXPECT_TRUE(padLook->dark());
    // The same value as for a pad created in the dark theme, so nothing of the light page is left
    // in the blend.
    EXPECT_EQ(padLook->tint().name(QColor::HexArgb), QLatin1String("#ff3e3f43"));
}

TEST_F(GlassLayerTest, PillFollowsTheStoredFrostOnceLoaded)
{
    GlassScene scene;
    ASSERT_TRUE(scene.load(hostScene(false)));
    auto *pill = scene.find(QStringLiteral("pill"));
    // Reads the property afresh on each call, so the later check sees the updated value.
    const auto settingsNow = [&] { return pill->property("settings").value<LiquidGlassSettings>(); };
    EXPECT_EQ(settingsNow(), zvGlassSettings(false, 0.6, true));
    store.setString(GlassPreferences::frostKey, QStringLiteral("0.1"));
    // The scene already exists, so the pill has to react to the load: its settings move from the
    // default 0.6 to 0.1 without being rebuilt.
    GlassPreferences::getInstance().load();
    EXPECT_EQ(settingsNow(), zvGlassSettings(false, 0.1, true));
}
