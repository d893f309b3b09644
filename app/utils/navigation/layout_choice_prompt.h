#pragma once

#include "utils/navigation/test_layout_launch.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <utility>

class QJSEngine;
class QQmlEngine;

// Carries a layout choice from the test launcher to the screen: the launcher
// asks, the application root shows the sheet and answers with the option
// picked (0 or 1) or -1 when the sheet was dismissed.
class LayoutChoicePrompt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static LayoutChoicePrompt &instance();
    static LayoutChoicePrompt *create(QQmlEngine *, QJSEngine *);

    // `pick` runs once with 0 or 1; never when the sheet is dismissed. Asked
    // before a screen shows sheets (the root's layers load after the first
    // frame), the latest question waits and is shown once one does.
    void ask(const InterfaceSheet &sheet, std::function<void(int)> pick);
    // The screen that shows the questions from now on (until it is gone)
    // says so once it is whole; a question waiting is shown then.
    Q_INVOKABLE void showOn(QObject *screen);
    // Drops a question still waiting for a screen (sign-out).
    void forgetWaiting();
    Q_INVOKABLE void answer(int ticket, int choice);
    int pendingCount() const { return int(m_pending.size()); }

    // The sheet's texts under their field names.
    static QVariantMap textsOf(const InterfaceSheet &sheet);

signals:
    void asked(const QVariantMap &sheet, int ticket);

private:
    LayoutChoicePrompt() = default;
    void showWaiting();

    QHash<int, std::function<void(int)>> m_pending;
    std::optional<std::pair<QVariantMap, int>> m_waiting;
    // Not "whether anyone listens to asked": the engine keeps that answer
    // set after its listener has gone, and a question sent then is lost.
    QPointer<QObject> m_screen;
    int m_lastTicket = 0;
};
