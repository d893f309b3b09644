// The kit's drawn rings and outlines inside a popup that closes and opens
// again and again, with frames drawn in between on the software scene graph:
// each still draws, and none brings the program down.
#include "../design/qml_support.h"

#include <QImage>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace window_shapes_test {

// Whether the grab shows anything but the popup's white inside `item`.
bool drawsIn(const QImage &grab, QQuickItem *item)
{
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRect area = box.toAlignedRect().intersected(grab.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((grab.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}

// The shape hosts below `root`, through the visual tree.
QList<QQuickItem *> shapeHosts(QQuickItem *root)
{
    QList<QQuickItem *> found;
    for (const QMetaObject *type = root->metaObject(); type; type = type->superClass()) {
        if (QString::fromLatin1(type->className()).startsWith(QLatin1String("ZvWindowShape"))) {
            found.append(root);
            break;
        }
    }
    for (QQuickItem *child : root->childItems()) found += shapeHosts(child);
    return found;
}

TEST(WindowShapes, EachDrawsAfterItsPopupClosesAndOpensAgain)
{
    // A server that takes connections and never answers: a network picture
    // stays loading and shows its ring.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QByteArray pending = "http://127.0.0.1:" + QByteArray::number(silent.serverPort()) + "/slow.png";

    const struct {
        const char *name;
        QByteArray element; // an element's opening, without its closing brace
    } cases[] = {
        {"spinner", "ZvSpinner { size: 40; color: \"black\""},
        {"small loader", "SmallLoader { width: 40; height: 40"},
        {"download progress", "DownloadProgressView { received: 300; total: 1000; label: \"Downloading PDF\""},
        {"offline save ring", "PdfOfflineAction { mode: \"progress\"; fraction: 0.4"},
        {"network picture loading", "ExtendedNetworkImage { width: 80; height: 80; url: \"" + pending + "\""},
        {"boxed exam picker", "ZvExamPicker { boxed: true; width: 260"},
        {"busy danger key", "AccountDangerButton { label: \"Delete\"; hasTap: true; busy: true; width: 260"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QmlWindow window("import QtQuick\nimport QtQuick.Templates as T\nimport Zolvani\n"
                         "Item { property alias shown: popup.visible\n"
                         "T.Popup { id: popup; x: 20; y: 20; width: 300; height: 300\n"
                         "background: Rectangle { color: \"white\" }\n"
                         "contentItem: Item { " + c.element + "; objectName: \"subject\"; anchors.centerIn: parent } } } }");
        ASSERT_TRUE(window.root);
        for (int round = 0; round < 40; ++round) {
            window.root->setProperty("shown", true);
            ASSERT_FALSE(window.window->grabWindow().isNull()) << round;
            // Closed and opened again before the next frame, and across a frame.
            window.root->setProperty("shown", false);
            if (round % 2) ASSERT_FALSE(window.window->grabWindow().isNull()) << round;
            window.root->setProperty("shown", true);
            const QImage grab = window.window->grabWindow();
            ASSERT_FALSE(grab.isNull()) << round;
            QQuickItem *subject = window.items(QStringLiteral("subject")).value(0);
            ASSERT_TRUE(subject) << round;
            EXPECT_TRUE(drawsIn(grab, subject)) << "round " << round;
            const QList<QQuickItem *> hosts = shapeHosts(subject);
            ASSERT_FALSE(hosts.isEmpty()) << round;
            for (QQuickItem *host : hosts)
                EXPECT_TRUE(host->property("item").value<QQuickItem *>()) << "a shape is missing in round " << round;
            window.root->setProperty("shown", false);
        }
    }
}

} // namespace window_shapes_test
