#pragma once

#include "utils/navigation/test_layout_launch.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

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

    // `pick` runs once with 0 or 1; never when the sheet is dismissed or
    // when no screen shows sheets.
    void ask(const InterfaceSheet &sheet, std::function<void(int)> pick);
    Q_INVOKABLE void answer(int ticket, int choice);
    int pendingCount() const { return int(m_pending.size()); }

    // The sheet's texts under their field names.
    static QVariantMap textsOf(const InterfaceSheet &sheet);

signals:
    void asked(const QVariantMap &sheet, int ticket);

private:
    LayoutChoicePrompt() = default;
    QHash<int, std::function<void(int)>> m_pending;
    int m_lastTicket = 0;
};
