#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The student's test-series packages (enrolled, then free) as the tests
// section of the home tab lists them; a tap opens the package's tests.
class TestPackagesShelf : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList packages READ packages NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
public:
    explicit TestPackagesShelf(QObject *parent = nullptr);

    QVariantList packages() const;
    bool loading() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void open(int index);

signals:
    void changed();
};
