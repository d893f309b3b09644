// Names the service sends are shown as written: markup in an exam's or a
// quiz's name is text, never formatting, on the rows, the exam picker and
// the daily quiz cards.
#include "../design/qml_support.h"

#include "core/router/app_router.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace practice_names_qml_test {

QList<QQuickItem *> textsShowing(QQuickItem *under, const QString &text)
{
    QList<QQuickItem *> out;
    for (QQuickItem *child : under->childItems()) {
        if (child->inherits("QQuickText") && child->property("text").toString() == text) out << child;
        out << textsShowing(child, text);
    }
    return out;
}

TEST(PracticeNames, MarkupInNamesShowsAsText)
{
    AppFonts::load();
    appRouter().resetForTest();
    ThemeSettings::instance().reset();
    // Tags alone would show nothing at all if read as formatting; an image
    // tag would have the window fetch an address the service chose.
    const QStringList names{QStringLiteral("<b></b>"), QStringLiteral("<img src=\"http://127.0.0.1:9/x.png\">"),
                            QStringLiteral("<i></i><br>")};
    for (const QString &name : names) {
        QString literal = name;
        literal.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        const QString qml = QStringLiteral(R"qml(
import QtQuick
import Zolvani
Column {
    width: 400
    readonly property string name: "%1"
    ZvPackageRow { width: 400; title: parent.name; actionLabel: "View papers" }
    ZvExamPicker { width: 400; items: [{key: parent.name, label: parent.name}] }
    DailyQuizCard { width: 400; quiz: ({id: "q", title: parent.name, subject: parent.name, exam: parent.name,
                                        facts: [], kind: "start", action: "Start Now"}) }
})qml").arg(literal);
        QmlWindow w(qml.toUtf8(), QSize(400, 900));
        ASSERT_TRUE(w.root) << name.toStdString();
        qml_scene::settle();
        const QList<QQuickItem *> shown = textsShowing(w.window->contentItem(), name);
        EXPECT_EQ(shown.size(), 5) << "row title, picker label, card title and its two tags: " << name.toStdString();
        for (QQuickItem *text : shown)
            EXPECT_GT(text->property("contentWidth").toReal(), 0.0)
                << text->parent()->metaObject()->className() << " shows " << name.toStdString() << " as formatting";
    }
    ThemeSettings::instance().reset();
}

} // namespace practice_names_qml_test
