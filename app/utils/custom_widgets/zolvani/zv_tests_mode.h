#pragma once

#include "model/test_series/zv_tests_mode_value.h"

#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class ZvTestsModeRepository;
namespace tests_mode {
enum class ZvTestsScreen;
}

// Asks the student which list to see (the picker sheet); none when the
// sheet ended without a choice.
using ZvTestsModeAsk =
    std::function<QCoro::Task<std::optional<ZvTestsMode::Value>>(tests_mode::ZvTestsScreen)>;

// The mode of the test-series screen: asks the student once, when the
// service lets them switch but holds no choice yet, and records the answer.
// `mounted` tells whether the calling screen is still there to ask over.
QCoro::Task<std::optional<ZvTestsMode::Value>>
resolveZvTestsMode(ZvTestsModeRepository &repository, std::function<bool()> mounted, ZvTestsModeAsk ask);

// The switch goes in the page header from this window width on; below it
// the chips stand under the header.
bool zvTestsModeInHeader(double windowWidth);
// The "My Journey" pill beside the new tests shows its icon alone, with its
// label as the tooltip, below this window width.
bool zvJourneyPillIconOnly(double windowWidth);

// The tests-mode elements' view of the repository, for QML. Screens are
// passed by key ("series", "pyq", "sectional", "chapter"), modes by key
// ("old", "new").
class ZvTestsModeKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Bumped on every change of the stored modes; bindings read it to follow them.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    explicit ZvTestsModeKit(QObject *parent = nullptr);

    int revision() const { return m_revision; }

    // {canSwitch, mode ("old", "new" or ""), showsChoice, showsNewOnly}
    Q_INVOKABLE QVariantMap entryOf(const QString &screenKey) const;
    // The switch's segments and the chips, in order: [{key, label, selected}];
    // empty when the screen offers no choice.
    Q_INVOKABLE QVariantList choices(const QString &screenKey) const;
    // A tap on a segment or chip: stores a mode other than the current one.
    Q_INVOKABLE void choose(const QString &screenKey, const QString &modeKey);
    Q_INVOKABLE bool inHeader(double windowWidth) const { return zvTestsModeInHeader(windowWidth); }
    Q_INVOKABLE bool journeyIconOnly(double windowWidth) const { return zvJourneyPillIconOnly(windowWidth); }
    // {title, subtitle, oldTitle, oldDescription, newTitle, newDescription}
    Q_INVOKABLE QVariantMap pickerTexts(const QString &screenKey) const;
    // resolveZvTestsMode over the screen `context`, asking through
    // `ask(screenKey, answer)` (ZvTestsModePicker.ask); `onResolved` gets
    // "old", "new" or undefined. Screens call ZvTestsModePicker.resolve.
    Q_INVOKABLE void resolve(QQuickItem *context, const QJSValue &ask, const QJSValue &onResolved);

signals:
    void changed();

private:
    int m_revision = 0;
};

// The picker sheet's answer, handed from QML back to a waiting coroutine.
class ZvTestsModeAnswer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void deliver(const QVariant &modeKey);
    bool delivered() const { return m_delivered; }
    std::optional<ZvTestsMode::Value> mode() const { return m_mode; }

signals:
    void answered();

private:
    bool m_delivered = false;
    std::optional<ZvTestsMode::Value> m_mode;
};
