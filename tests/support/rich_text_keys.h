#pragma once

// Walking the links of a rich text (ZvRichText) by keyboard, as a student
// does: Tab reaches the text's links one by one, each ringed where it is
// drawn, and Shift+Tab walks them back.
#include "support/test_env.h"
#include "utils/html/html_text_block.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace rich_text_keys {

// The stop of the links inside `text`.
inline QQuickItem *linksOf(QQuickItem *text)
{
    return text ? test_env::findVisibleItem(text, QStringLiteral("richTextLinks")) : nullptr;
}

inline QStringList addressesOf(QQuickItem *text)
{
    QStringList addresses;
    if (QQuickItem *links = linksOf(text))
        QMetaObject::invokeMethod(links, "addresses", Q_RETURN_ARG(QStringList, addresses));
    return addresses;
}

// The address of the link drawn at `point` of `text`: a Text or TextEdit
// tells it itself; the HTML view's blocks are asked in their documents.
inline QString linkUnder(QQuickItem *text, QPointF point)
{
    QString under;
    if (text->metaObject()->indexOfMethod("linkAt(qreal,qreal)") >= 0) {
        QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, under), Q_ARG(qreal, point.x()),
                                  Q_ARG(qreal, point.y()));
        return under;
    }
    const QPointF inScene = text->mapToScene(point);
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (auto *block = qobject_cast<HtmlTextBlock *>(item)) {
            const QPointF at = block->mapFromScene(inScene);
            if (QRectF(0, 0, block->width(), block->height()).contains(at))
                under = block->document()->documentLayout()->anchorAt(at);
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children) walk(child);
    };
    walk(text);
    return under;
}

// The keys are on the link of `text` whose address is `address`: its ring
// shows, its box lies inside the text and inside the window, and the text
// finds that very link under the box's centre.
inline testing::AssertionResult onLink(QQuickWindow *window, QQuickItem *text, const QString &address)
{
    QQuickItem *links = linksOf(text);
    if (!links) return testing::AssertionFailure() << "the text has no links' stop";
    QQuickItem *focused = window->activeFocusItem();
    if (focused != links)
        return testing::AssertionFailure() << "the keys are on " << (focused ? focused->objectName().toStdString() : "nothing");
    const QString current = links->property("currentAddress").toString();
    if (current != address) return testing::AssertionFailure() << "on " << current.toStdString();
    QQuickItem *ring = test_env::findVisibleItem(links, QStringLiteral("richTextLinkRing"));
    if (!ring || ring->width() <= 0 || ring->height() <= 0) return testing::AssertionFailure() << "no ring shows";
    const QRectF box = links->mapRectToItem(text, QRectF(0, 0, links->width(), links->height()));
    if (box.isEmpty() || !QRectF(0, 0, text->width(), text->height()).contains(box))
        return testing::AssertionFailure() << "the box lies outside the text";
    const QRectF inWindow = links->mapRectToScene(QRectF(0, 0, links->width(), links->height()));
    if (!QRectF(0, 0, window->width(), window->height()).contains(inWindow))
        return testing::AssertionFailure() << "the link is out of sight at y " << inWindow.y();
    const QString under = linkUnder(text, box.center());
    if (under != address) return testing::AssertionFailure() << "the ring is over \"" << under.toStdString() << '"';
    return testing::AssertionSuccess();
}

// Presses Tab (or Shift+Tab) until the keys reach the links of `text`, at
// most `presses` times.
inline bool tabTo(QQuickWindow *window, QQuickItem *text, bool back = false, int presses = 60)
{
    QQuickItem *links = linksOf(text);
    for (int i = 0; links && i < presses && window->activeFocusItem() != links; ++i)
        QTest::keyClick(window, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    return links && window->activeFocusItem() == links;
}

// From the first link of `text`: Tab reaches every one of `addresses` in
// order and then leaves the text, Shift+Tab comes back to the last and
// walks them back to the first.
inline void walkLinks(QQuickWindow *window, QQuickItem *text, const QStringList &addresses)
{
    ASSERT_TRUE(onLink(window, text, addresses.first()));
    for (qsizetype i = 1; i < addresses.size(); ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        ASSERT_TRUE(onLink(window, text, addresses.at(i))) << "link " << i;
    }
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_NE(window->activeFocusItem(), linksOf(text)) << "Tab past the last link leaves the text";
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    for (qsizetype i = addresses.size() - 1; i >= 0; --i) {
        ASSERT_TRUE(onLink(window, text, addresses.at(i))) << "back on link " << i;
        if (i > 0) QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    }
}

} // namespace rich_text_keys
