#pragma once

// Whether the scene is still making objects in steps: an asynchronous Loader,
// and the Loaders and Repeaters it nests, which are made over later frames.
// Until they are made, what they will take up is not laid out, and a measure
// of where an item stands (how far it is from the view) comes out short.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class SceneMaking : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static bool busy(QQuickItem *item);
};
