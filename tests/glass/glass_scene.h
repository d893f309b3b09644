#pragma once

// A window that shows QML written by a test, rendered offscreen, with the
// library's and the app's modules importable.
#include "support/test_paths.h"
#include "support/grabs.h"
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "glass_looks.h"

class GlassScene {
public:
    explicit GlassScene(QSize size = QSize(420, 300))
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_window.resize(size);
        m_window.setColor(Qt::white);
    }
    ~GlassScene()
    {
        m_window.hide();
        m_root.reset();
    }

    // Loads `body` (a QML item, imports given) and shows it; the item fills the window.
    QQuickItem *load(const QByteArray &body)
    {
        const QByteArray source = "import QtQuick\nimport ClearPane\nimport Zolvani\n" + body;
        QQmlComponent component(&m_engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/glass_test/Scene.qml")));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        EXPECT_TRUE(m_root) << component.errorString().toStdString();
        if (!m_root) return nullptr;
        m_root->setParentItem(m_window.contentItem());
        m_root->setSize(m_window.size());
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        return m_root.get();
    }

    template<typename T = QQuickItem>
    T *find(const QString &name) const
    {
        return m_root ? m_root->findChild<T *>(name) : nullptr;
    }

    QImage grab() { return m_window.grabWindow(); }

    // Saves a picture for review beside the build.
    QString save(const QString &name)
    {
        const QString path = test_grabs::path(QStringLiteral("glass"), name);
        test_grabs::save(grab(), path);
        return path;
    }

    QQuickWindow &window() { return m_window; }
    QQuickItem *root() const { return m_root.get(); }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
};
