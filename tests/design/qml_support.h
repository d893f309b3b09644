#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

// A QML snippet rendered in an offscreen window with the application's module.
struct QmlWindow {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QObject *root = nullptr;

    explicit QmlWindow(const QByteArray &qml, QSize size = QSize(400, 700))
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Snippet.qml")));
        root = component.create();
        if (!root) qWarning().noquote() << component.errorString();
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        if (auto *item = qobject_cast<QQuickItem *>(root)) {
            item->setParentItem(window->contentItem());
            item->setSize(QSizeF(size));
        }
        window->show();
    }
    ~QmlWindow()
    {
        delete root;
        window.reset();
    }

    template <typename T = QObject>
    T *find(const QString &name) const
    {
        if (!root) return nullptr;
        if (root->objectName() == name) return qobject_cast<T *>(root);
        if (auto *t = root->findChild<T *>(name)) return t;
        // Popups live below the window's overlay, not below the root.
        return window->contentItem()->findChild<T *>(name);
    }
};
