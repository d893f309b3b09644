/*
 * Reads the device's glass settings from the preference store into one shared object. load() runs
 * runLoad() once and keeps its future; runLoad() guards hints, stamp and stored values separately,
 * so a failure in one step does not stop the next. Tuned tiers are taken over only when their
 * stored stamp equals that of this build, which is why the stamp is worked out first. changed()
 * announces both the finished load and a pending tier taking effect.
 */
#include "utils/glass/glass_preferences.h"

#include "core/constants/settings.h"
#include "persistence/shared_preference_manager.h"
#include "utils/logging/logging_manager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QQmlEngine>
#include <array>

#ifndef ZOLVANI_BUILD_NUMBER
#define ZOLVANI_BUILD_NUMBER "1"
#endif

namespace {

// Indexed by the value of GlassEffects, so the order must match the enum. Stored texts are
// compared with these names.
constexpr std::array<const char *, 4> kEffectsNames = {"auto", "full", "reduced", "off"};

std::function<QString()> &stampProvider()
{
    static std::function<QString()> provider;
    return provider;
}

GlassPreferences *&instanceSlot()
{
    static GlassPreferences *preferences = nullptr;
    return preferences;
}

QString currentStamp()
{
    // An empty std::function tests false, so without a provider the stamp is built from the
    // version and build number: 1.2.0 and 7 give "release;1.2.0+7;".
    if (const auto &provider = stampProvider()) return provider();
    return glassBuildStamp(Settings::appVersion(), QStringLiteral(ZOLVANI_BUILD_NUMBER));
}

// The platform reports no device hints in this program.
std::optional<LiquidGlassDeviceHints> readDeviceHints() { return std::nullopt; }

} // namespace

QString glassEffectsName(GlassEffects effects)
{
    return QString::fromLatin1(kEffectsNames.at(static_cast<size_t>(effects)));
}

GlassEffects glassEffectsNamed(const QString &name)
{
    for (size_t i = 0; i < kEffectsNames.size(); ++i)
        if (name == QLatin1String(kEffectsNames[i])) return static_cast<GlassEffects>(i);
    return GlassEffects::automatic;
}

QString glassBuildStamp(const QString &version, const QString &buildNumber)
{
    return QStringLiteral("release;%1+%2;").arg(version, buildNumber);
}

GlassPreferences &GlassPreferences::getInstance()
{
    auto *&preferences = instanceSlot();
    if (!preferences) preferences = new GlassPreferences;
    return *preferences;
}

GlassPreferences *GlassPreferences::create(QQmlEngine *, QJSEngine *)
{
    GlassPreferences *preferences = &getInstance();
    // Otherwise the QML engine would own the singleton and delete it with itself, leaving a
    // dangling pointer in the slot.
    QQmlEngine::setObjectOwnership(preferences, QQmlEngine::CppOwnership);
    return preferences;
}

void GlassPreferences::resetInstance()
{
    delete instanceSlot();
    instanceSlot() = nullptr;
}

void GlassPreferences::setStampProviderForTesting(std::function<QString()> provider)
{
    stampProvider() = std::move(provider);
}

QFuture<void> GlassPreferences::load()
{
    if (m_load) return *m_load;
    QPromise<void> promise;
    promise.start();
    // Stored before runLoad(), so that a slot of changed() calling load() gets this future instead
    // of starting a second load.
    m_load = promise.future();
    // The preference store answers at once, so the load completes here.
    runLoad();
    promise.finish();
    return *m_load;
}

void GlassPreferences::runLoad()
{
    try {
        m_hints = readDeviceHints();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("GlassPreferences hints failed"), std::current_exception());
    }
    try {
        m_stamp = currentStamp();
    } catch (...) {
        LoggingManager::logError(QStringLiteral("GlassPreferences stamp failed"), std::current_exception());
    }
    try {
        const SharedPreferenceManager prefs;
        const QString frostText = prefs.getString(frostKey);
        const QString effectsText = prefs.getString(effectsKey);
        const QString benchmarkText = prefs.getString(benchmarkKey);
        prefs.getString(benchmarkStampKey); // kept for a future benchmark run
        prefs.getInt(benchmarkAttemptsKey);

        // An empty stamp, as left by a failed lookup, would otherwise equal an empty stored text
        // and let in tiers of an unknown build.
        if (!m_stamp.isEmpty() && prefs.getString(tunedStampKey) == m_stamp) {
            m_tunedTier = tierNamed(prefs.getString(tunedTierKey));
            m_storedTunedCeiling = tierNamed(prefs.getString(tunedCeilingKey));
            m_tunedFloor = tierNamed(prefs.getString(tunedFloorKey));
        }

        bool parsed = false;
        const double frost = frostText.trimmed().toDouble(&parsed);
        m_frost = parsed && !std::isnan(frost) ? qBound(0.0, frost, 1.0) : defaultFrost;
        m_effects = glassEffectsNamed(effectsText);

        // Handled last because it may throw: the frost, effects and tuned tiers above are already
        // in place and survive a bad benchmark.
        if (!benchmarkText.isEmpty()) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(benchmarkText.toUtf8(), &error);
            if (error.error != QJsonParseError::NoError)
                throw LiquidGlassFormatError("stored glass benchmark is not JSON: "
                                             + error.errorString().toStdString());
            if (!document.isObject())
                throw LiquidGlassFormatError("stored glass benchmark is not a JSON object");
            m_benchmark = LiquidGlassBenchmarkResult::fromJson(document.object());
        }
    } catch (...) {
        LoggingManager::logError(QStringLiteral("GlassPreferences.load failed"), std::current_exception());
    }
    // Screens wait on this: it always ends loaded.
    m_loaded = true;
    emit changed();
}

LiquidGlassTier GlassPreferences::tunedCeiling() const
{
    const LiquidGlassTier cap = m_hints.value_or(LiquidGlassDeviceHints{}).cap();
    if (m_storedTunedCeiling && *m_storedTunedCeiling < cap) return *m_storedTunedCeiling;
    return cap;
}

bool GlassPreferences::applyTunedTier()
{
    if (!m_pendingTunedTier) return false;
    m_tunedTier = m_pendingTunedTier;
    // Cleared before the signal, so that a slot calling applyTunedTier() again gets false instead
    // of recursing.
    m_pendingTunedTier.reset();
    emit changed();
    return true;
}

#include "moc_glass_preferences.cpp"
