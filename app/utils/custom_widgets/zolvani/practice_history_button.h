#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the practice history's header button says and where it goes; the
// filter is the history's key of a kind of test ("series", "pyq", ...).
class PracticeHistoryButtonKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // "<the kind's label> history"; "" for a key the history does not know.
    Q_INVOKABLE QString tooltip(const QString &filter) const;
    // Opens the practice history on that kind; false for an unknown key.
    Q_INVOKABLE bool open(const QString &filter) const;
};
