// What the service writes on a study plan's card, a daily test's card, a
// schedule's row and its subject chips is shown as written, rendered
// offscreen: a name, description, tag, title or subject that looks like
// markup never draws tags, follows links or fetches pictures.
#include "support/markup_probe.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <gtest/gtest.h>
#include <memory>

namespace practice_batch_markup_test {

// Builds each piece of the program's QML in one shown window, so it is laid out and painted as in
// use. make() parents an item to the window's content for drawing, while the made list owns it
// until the test ends.
class PracticeBatchMarkup : public testing::Test {
protected:
    void SetUp() override
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        view.resize(720, 800);
        view.show();
    }
    // A type that fails to build prints the engine's error and gives null. EXPECT lets the
    // function go on to return, so the caller has to stop on null itself, as the loop below does
    // with ASSERT_TRUE.
    QQuickItem *make(const QString &type, const QVariantMap &properties)
    {
        QQmlComponent component(view.engine());
        component.setData(("import QtQuick\nimport Zolvani\n" + type + " { width: 600 }").toUtf8(),
                          QUrl(QStringLiteral("qrc:/practice_batch_markup_test.qml")));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The properties are set before creation completes, so required ones are filled and no
        // binding runs first on an empty card or row.
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        if (!item) return nullptr;
        item->setParentItem(view.contentItem());
        made.emplace_back(item);
        return item;
    }

    QQuickView view;
    // Declared after the view and so destroyed before it: the items go while their window and
    // engine still live.
    std::vector<std::unique_ptr<QQuickItem>> made;
};

// The .invalid names never resolve, so even a picture that did get asked for would reach no real
// host.
const QString picture = QStringLiteral("<img src=\"https://tracker.invalid/p.png\">");
const QString bold = QStringLiteral("<b>Mains</b> & more");
const QString link = QStringLiteral("<a href=\"https://elsewhere.invalid\">Tap</a>");

TEST_F(PracticeBatchMarkup, WhatTheServiceWritesIsShownAsWritten)
{
    const QVariantMap card{{"id", "p1"},
                           {"name", picture + bold},
                           {"shortDescription", link},
                           {"tags", QStringList{bold, picture}},
                           {"open", true}};
    const QVariantMap row{{"id", "r1"},
                          {"number", "01"},
                          {"title", picture + QStringLiteral(" Polity")},
                          {"description", link},
                          {"meta", QStringLiteral("5 Mar 2025")},
                          {"trailing", QVariantMap{{"kind", "none"}}}};
    const struct {
        const char *what;
        QString type;
        QVariantMap properties;
    } cases[] = {
        {"a plan's open card", "PracticeBatchCard", {{"card", card}}},
        {"a daily test's card", "DailyMockCard", {{"card", QVariantMap{{"id", "d1"}, {"name", picture + bold}, {"chips", QStringList{bold, link}}}}}},
        {"a schedule's row", "PracticeBatchScheduleRow", {{"row", row}}},
        {"a day's subject chip", "ZvChoiceChip", {{"label", picture + bold}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QQuickItem *item = make(c.type, c.properties);
        ASSERT_TRUE(item);
        // An empty list is the pass. The probe gets the raw strings, tags included.
        EXPECT_EQ(test_env::shownAsMarkup(item, {picture, bold, link}), QStringList());
    }
}

} // namespace practice_batch_markup_test
