// The one action chip of the course page, rendered offscreen: the icon a
// plain chip takes from its label, the glyph a solid chip keeps whatever its
// label, a chip without an action that looks the same and ignores taps, and
// the keyboard's way to a chip.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace course_action_chip_test {

class ActionChipTest : public testing::Test {
protected:
    void SetUp() override
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.resize(320, 80);
        view.show();
    }
    // A chip with these QML bindings, placed in the window.
    QQuickItem *chip(const QString &bindings)
    {
        QQmlComponent component(view.engine());
        component.setData(("import QtQuick\nimport Zolvani\nActionChip { x: 10; y: 10; " + bindings + " }").toUtf8(),
                          QUrl(QStringLiteral("qrc:/action_chip_test.qml")));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        auto *item = qobject_cast<QQuickItem *>(component.create());
        if (!item) return nullptr;
        item->setParentItem(view.contentItem());
        made.emplace_back(item);
        return item;
    }
    static QQuickItem *part(QQuickItem *chip, const char *name)
    {
        return chip->findChild<QQuickItem *>(QLatin1String(name));
    }
    void tap(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    }

    QQuickView view;
    std::vector<std::unique_ptr<QQuickItem>> made;
};

TEST_F(ActionChipTest, APlainChipTakesItsIconFromItsLabel)
{
    const struct {
        const char *label;
        const char *icon;
    } cases[] = {
        {"PDF", "description"},       {"Test", "checklist"},     {"Start Test", "checklist"},
        {"Re-Attempt", "checklist"},  {"Solution", "lightbulb"}, {"Analysis", "analytics"},
        {"View", "visibility"},       {"Resume", "play_arrow"},  {"Watch", "play_arrow"},
        // Labels are compared exactly.
        {"pdf", "play_arrow"},        {"View PDF", "play_arrow"}, {"", "play_arrow"},
    };
    for (const auto &c : cases) {
        QQuickItem *item = chip(QStringLiteral("label: \"%1\"; glyph: \"replay\"").arg(QLatin1String(c.label)));
        ASSERT_TRUE(item) << c.label;
        QQuickItem *icon = part(item, "actionChipIcon");
        ASSERT_TRUE(icon) << c.label;
        EXPECT_TRUE(icon->isVisible()) << c.label;
        EXPECT_EQ(icon->property("text").toString(), QLatin1String(c.icon)) << c.label;
        EXPECT_FALSE(part(item, "actionChipDisc")->isVisible()) << "a plain chip has no disc: " << c.label;
        EXPECT_EQ(part(item, "actionChipLabel")->property("text").toString(), QLatin1String(c.label));
        EXPECT_EQ(item->height(), 28);
    }
}

TEST_F(ActionChipTest, ASolidChipShowsItsOwnGlyphWhateverItsLabel)
{
    for (const char *label : {"Re-Attempt", "PDF", "Resume"}) {
        QQuickItem *item = chip(QStringLiteral("label: \"%1\"; glyph: \"replay\"; solid: true").arg(QLatin1String(label)));
        ASSERT_TRUE(item);
        EXPECT_FALSE(part(item, "actionChipIcon")->isVisible()) << label;
        EXPECT_TRUE(part(item, "actionChipDisc")->isVisible()) << label;
        EXPECT_EQ(part(item, "actionChipGlyph")->property("text").toString(), "replay") << label;
    }
    QQuickItem *plainDefault = chip(QStringLiteral("label: \"Watch\"; solid: true"));
    EXPECT_EQ(part(plainDefault, "actionChipGlyph")->property("text").toString(), "play_arrow") << "the default glyph";
}

TEST_F(ActionChipTest, OnlyAChipWithAnActionAnswersATap)
{
    for (const bool active : {true, false}) {
        QQuickItem *item = chip(QStringLiteral("label: \"View\"; active: %1").arg(active ? "true" : "false"));
        ASSERT_TRUE(item);
        QSignalSpy taps(item, SIGNAL(tap()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        tap(item);
        EXPECT_EQ(taps.size(), active ? 1 : 0) << active;
        EXPECT_EQ(part(item, "actionChipIcon")->property("text").toString(), "visibility") << "it looks the same";
        made.clear();
    }
}

// Tab reaches a chip with an action and shows its ring; Enter, Return and
// Space press it like a tap. A chip without an action is passed over.
TEST_F(ActionChipTest, TabReachesAChipWithAnActionAndItsKeysPressIt)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const auto ringShown = [](QQuickItem *item) {
        for (QQuickItem *child : item->childItems())
            if (child->isVisible() && QString::fromLatin1(child->metaObject()->className()).startsWith("ZvFocusRing"))
                return true;
        return false;
    };
    for (const bool active : {true, false}) {
        QQuickItem *item = chip(QStringLiteral("label: \"View\"; active: %1").arg(active ? "true" : "false"));
        ASSERT_TRUE(item);
        EXPECT_FALSE(ringShown(item)) << "no ring before the keyboard comes";
        QTest::keyClick(&view, Qt::Key_Tab);
        EXPECT_EQ(item->hasActiveFocus(), active) << active;
        EXPECT_EQ(ringShown(item), active) << active;
        QSignalSpy taps(item, SIGNAL(tap()));
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(&view, key);
        EXPECT_EQ(taps.size(), active ? 3 : 0) << active;
        made.clear();
    }
}

// A filled chip (a class's "Watch") is its colour throughout with white ink
// and no border; a plain one is white with a hairline and ink of its colour.
// Both show their ring when Tab reaches them.
TEST_F(ActionChipTest, AFilledChipIsItsColourInWhiteAndStillShowsItsRing)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const QColor tone(QStringLiteral("#DC2626"));
    const QColor white(Qt::white);
    for (const bool filled : {true, false}) {
        QQuickItem *item = chip(QStringLiteral("label: \"Watch\"; tone: \"#DC2626\"; filled: %1").arg(filled ? "true" : "false"));
        ASSERT_TRUE(item) << filled;
        const QColor fill = item->property("color").value<QColor>();
        const QColor icon = part(item, "actionChipIcon")->property("color").value<QColor>();
        const QColor ink = part(item, "actionChipLabel")->property("color").value<QColor>();
        const int border = item->property("border").value<QObject *>()->property("width").toInt();
        if (filled) {
            EXPECT_EQ(fill, tone);
            EXPECT_EQ(icon, white);
            EXPECT_EQ(ink, white);
            EXPECT_EQ(border, 0);
        } else {
            EXPECT_EQ(fill, white);
            EXPECT_NE(ink, white) << "white ink on a white chip";
            EXPECT_EQ(icon, ink);
            EXPECT_EQ(border, 1);
        }
        QTest::keyClick(&view, Qt::Key_Tab);
        ASSERT_TRUE(item->hasActiveFocus()) << filled;
        bool ringShown = false;
        for (QQuickItem *child : item->childItems())
            if (child->isVisible() && QString::fromLatin1(child->metaObject()->className()).startsWith("ZvFocusRing")) {
                ringShown = true;
                // Drawn outside the chip, so a filled one does not hide it.
                EXPECT_LT(child->x(), 0) << filled;
                EXPECT_NE(child->property("border").value<QObject *>()->property("color").value<QColor>(), tone) << filled;
            }
        EXPECT_TRUE(ringShown) << filled;
        made.clear();
    }
}

} // namespace course_action_chip_test
