#pragma once

// The real review dialog of the test screens, in a window of its own over a
// running test's state, answered by keys as a student answers it: the
// dialog opens on the screen's request, Tab reaches "Submit", Enter presses
// it; after the service recorded the attempt Enter takes "Back to list",
// after a failure Escape goes back to the test. The submission runs the
// road the program takes, through the dialog's own state.
#include "support/quick_input.h"
#include "support/test_paths.h"
#include "view_model/review_test_dialog_state.h"
#include "view_model/test_ranking_screen_state.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace test_screen {

class ReviewDialogStage {
public:
    explicit ReviewDialogStage(StartTestScreenTestRankingState &state) : m_state(state)
    {
        m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_view.setInitialProperties({{QStringLiteral("testState"), QVariant::fromValue<QObject *>(&state)}});
        m_view.setSource(QUrl::fromLocalFile(test_paths::source("/tests/test_screen/qml/ReviewDialogStage.qml")));
        EXPECT_EQ(m_view.status(), QQuickView::Ready) << m_view.errors().value(0).toString().toStdString();
        m_view.show();
    }

    // The screen asks for the review ("Submit Test"), then Tab to "Submit"
    // and Enter, which starts the send.
    void pressSubmit()
    {
        m_state.openSubmitDialog(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return open() && review(); }, 5000)) << "the review dialog opened";
        ASSERT_TRUE(tabTo(QStringLiteral("reviewSubmitButton")));
        key(Qt::Key_Return);
    }
    // The send started by Enter has ended (recorded, or failed).
    bool sendEnded() const { return !review() || !review()->isSubmitting(); }
    void waitSent(int ms = 10000) { EXPECT_TRUE(QTest::qWaitFor([&] { return sendEnded(); }, ms)); }
    // The service holds the attempt: the dialog offers the way on.
    bool recorded() const { return review() && review()->isFinalSubmit() && !review()->submitFailed(); }
    // Leaves the dialog by keys and gives what it handed to the screen:
    // "back_to_list" after a recorded attempt, the seconds left otherwise.
    QString leave()
    {
        if (!open()) return lastResult();
        const int before = m_view.rootObject()->property("results").toInt();
        if (recorded()) {
            EXPECT_TRUE(tabTo(QStringLiteral("reviewBackToListButton")));
            key(Qt::Key_Return);
        } else {
            key(Qt::Key_Escape);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_view.rootObject()->property("results").toInt() > before; }, 5000));
        return lastResult();
    }
    // The whole road: "back_to_list" when the service recorded the attempt,
    // "" when it did not (the student is back on the test).
    QString submit()
    {
        pressSubmit();
        waitSent();
        const bool done = recorded();
        leave();
        return done ? QStringLiteral("back_to_list") : QString();
    }

    ReviewTestDialogTestRankingState *review() const
    {
        QObject *dialog = popup();
        return dialog ? qobject_cast<ReviewTestDialogTestRankingState *>(dialog->property("review").value<QObject *>())
                      : nullptr;
    }
    bool open() const { return popup() && popup()->property("opened").toBool(); }
    QString lastResult() const { return m_view.rootObject()->property("lastResult").toString(); }
    QQuickItem *focused() const { return m_view.activeFocusItem(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(&m_view, k, mods);
        test_env::awaitFrames(1); // what the key set off is drawn
    }
    bool tabTo(const QString &name, int limit = 40)
    {
        for (int i = 0; i < limit; ++i) {
            if (focused() && focused()->objectName() == name) return true;
            key(Qt::Key_Tab);
        }
        return focused() && focused()->objectName() == name;
    }

private:
    QObject *popup() const
    {
        return m_view.rootObject() ? m_view.rootObject()->findChild<QObject *>(QStringLiteral("reviewDialog")) : nullptr;
    }

    StartTestScreenTestRankingState &m_state;
    QQuickView m_view;
};

} // namespace test_screen
