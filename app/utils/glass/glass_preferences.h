#pragma once

#include "liquid_glass_adaptive.h"
#include "liquid_glass_quality.h"

#include <QFuture>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

// The effects choice of the device; stored by name, nothing acts on it yet.
enum class GlassEffects { automatic, full, reduced, off };
QString glassEffectsName(GlassEffects effects);
// "auto" for any name that matches none.
GlassEffects glassEffectsNamed(const QString &name);

// "release;<version>+<build number>;": ties tuned tiers to the build that measured them.
QString glassBuildStamp(const QString &version, const QString &buildNumber);

// The glass settings of the device (not of the user), loaded once per process.
class GlassPreferences : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(qreal frost READ frost NOTIFY changed)
public:
    static inline const QString frostKey = QStringLiteral("glassFrost");
    static inline const QString effectsKey = QStringLiteral("glassEffects");
    static inline const QString benchmarkKey = QStringLiteral("glassBenchmark");
    static inline const QString benchmarkStampKey = QStringLiteral("glassBenchmarkStamp");
    static inline const QString benchmarkAttemptsKey = QStringLiteral("glassBenchmarkAttempts");
    static inline const QString tunedStampKey = QStringLiteral("glassTunedStamp");
    static inline const QString tunedTierKey = QStringLiteral("glassTunedTier");
    static inline const QString tunedCeilingKey = QStringLiteral("glassTunedCeiling");
    static inline const QString tunedFloorKey = QStringLiteral("glassTunedFloor");
    static constexpr qreal defaultFrost = 0.6;

    static GlassPreferences &getInstance();
    static GlassPreferences *create(QQmlEngine *, QJSEngine *);
    // Tests: a fresh instance (the old one is deleted).
    static void resetInstance();
    // Tests: the build stamp of this run; a throwing provider stands for a failing platform.
    static void setStampProviderForTesting(std::function<QString()> provider);

    // Starts the one load on the first call; every call returns its future.
    QFuture<void> load();

    bool loaded() const { return m_loaded; }
    qreal frost() const { return m_frost; }
    GlassEffects effects() const { return m_effects; }
    std::optional<LiquidGlassBenchmarkResult> benchmark() const { return m_benchmark; }
    std::optional<LiquidGlassDeviceHints> hints() const { return m_hints; }
    QString stamp() const { return m_stamp; }
    std::optional<LiquidGlassTier> tunedTier() const { return m_tunedTier; }
    std::optional<LiquidGlassTier> storedTunedCeiling() const { return m_storedTunedCeiling; }
    std::optional<LiquidGlassTier> tunedFloor() const { return m_tunedFloor; }
    std::optional<LiquidGlassTier> pendingTunedTier() const { return m_pendingTunedTier; }

    // The device's cap, lowered to a stored tuned ceiling below it.
    LiquidGlassTier tunedCeiling() const;
    // Puts a pending tuned tier into effect; false when none is pending.
    bool applyTunedTier();

signals:
    void changed();

private:
    GlassPreferences() = default;
    void runLoad();

    std::optional<QFuture<void>> m_load;
    bool m_loaded = false;
    qreal m_frost = defaultFrost;
    GlassEffects m_effects = GlassEffects::automatic;
    std::optional<LiquidGlassBenchmarkResult> m_benchmark;
    std::optional<LiquidGlassDeviceHints> m_hints;
    QString m_stamp;
    std::optional<LiquidGlassTier> m_tunedTier;
    std::optional<LiquidGlassTier> m_storedTunedCeiling;
    std::optional<LiquidGlassTier> m_tunedFloor;
    std::optional<LiquidGlassTier> m_pendingTunedTier;
};
