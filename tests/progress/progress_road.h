#pragma once

// The progress pages in the whole program, walked by keyboard.
#include "support/program_fixture.h"

namespace progress_road {

class ProgressRoad : public program_fixture::ProgramTest {
protected:
    // The program started for a student already signed in, on its home.
    void startSignedIn()
    {
        storeSession(QStringLiteral("64f1c2a9e3b7d81f2a6c9e01"), QStringLiteral("Asha"), QStringLiteral("stored-token"));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(waitForRoute(QStringLiteral("MainRouteNew")));
    }
    // Tabs until the item of that name, `root` or inside it, has the keyboard.
    bool tabTo(QQuickItem *root, const QString &name)
    {
        for (int i = 0; i < 20; ++i) {
            QQuickItem *focused = view->activeFocusItem();
            if (focused && focused->objectName() == name && (root == focused || root->isAncestorOf(focused))) return true;
            QTest::keyClick(view.get(), Qt::Key_Tab);
        }
        return false;
    }
};

} // namespace progress_road
