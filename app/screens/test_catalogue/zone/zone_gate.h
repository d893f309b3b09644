#pragma once

#include "core/async/awaitable_value.h"
#include "model/user/user_models.h"
#include "response/test_catalogue/catalogue_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;

// The zone picker shown by the gate: the item's zones, the one selected and
// whether the choice is being saved. Closes with the picked zone, or none
// when dismissed.
class ZoneSelectionDialogState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the zone gate")
    Q_PROPERTY(QVariantList zones READ zones CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
public:
    ZoneSelectionDialogState(ZoneScope scope, QString itemId, QList<PackageZone> zones, QObject *parent = nullptr);

    QVariantList zones() const;
    int selectedIndex() const { return m_selected; }
    bool saving() const { return m_saving; }
    bool canContinue() const { return m_selected >= 0 && !m_saving; }

    Q_INVOKABLE void select(int index);
    // Saves the selected zone with the service; closes on success, stays
    // open with the selection on failure (a toast says why).
    Q_INVOKABLE void continueTapped();
    // Closed without a choice (close button, tap outside, escape).
    Q_INVOKABLE void dismiss();

    AwaitableValue<std::optional<PackageZone>> result() const { return m_result; }

signals:
    void changed();
    // The screen closes the dialog on this.
    void finished();

private:
    QCoro::Task<> save(PackageZone zone);

    ZoneScope m_scope;
    QString m_itemId;
    QList<PackageZone> m_zones;
    int m_selected = -1;
    bool m_saving = false;
    AwaitableValue<std::optional<PackageZone>> m_result;
};

// Tells the application root what the gate shows: the delayed loading
// overlay and the zone dialog.
class ZoneGatePrompt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaderShown READ loaderShown NOTIFY loaderShownChanged)
public:
    static ZoneGatePrompt &instance();
    static ZoneGatePrompt *create(QQmlEngine *, QJSEngine *);

    bool loaderShown() const { return m_loaderShown; }
    void setLoaderShown(bool shown);
    // True when a screen listens for dialogs.
    bool canAsk() const;
    void ask(ZoneSelectionDialogState *dialog) { emit dialogAsked(dialog); }

signals:
    void loaderShownChanged();
    void dialogAsked(ZoneSelectionDialogState *dialog);

private:
    ZoneGatePrompt() = default;
    bool m_loaderShown = false;
};

// Makes sure the user has a ranking zone for an item before one of its tests
// starts: loads the zones it offers, finds the user's earlier choice, asks
// otherwise. One check at a time for the whole program.
class ZoneGate {
public:
    // True when the test may start. `context` is the asking screen: when it
    // is gone, nothing is asked and the answer is false.
    static QCoro::Task<bool> ensureZone(QPointer<QObject> context, QString itemId, ZoneScope scope);
    // Runs `startAction` when ensureZone answers true and `context` still exists.
    static void start(QPointer<QObject> context, QString itemId, ZoneScope scope, std::function<void()> startAction);

    static bool isRunning();
    // How long a load may take before the loading overlay shows.
    static constexpr int loaderDelayMs = 150;

private:
    static QCoro::Task<bool> check(QPointer<QObject> context, QString itemId, ZoneScope scope);
    static QCoro::Task<PackageZonesData> withLoader(QPointer<QObject> context, QCoro::Task<PackageZonesData> pending);
};
