#include "../design/qml_support.h"
#include "main/app_entry.h"
#include "support/test_env.h"
#include "utils/theme/theme_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {
QString shotPath(const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screens/shell");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}

QQuickItem *one(QObject *root, const char *name)
{
    const auto found = findItems(qobject_cast<QQuickItem *>(root), QString::fromLatin1(name));
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

TEST(ShellScreens, SplashFramesAtFixedTimes)
{
    struct Case {
        bool intro;
        int t;
    } cases[] = {{false, 0}, {false, 1200}, {false, 1900}, {false, 2500}, {true, 1000}, {true, 3500}, {true, 4800}, {true, 6600}};
    for (const Case &c : cases) {
        QmlWindow w(QByteArrayLiteral("import Zolvani\nSplashAnimation { autoStart: false; intro: ") +
                        (c.intro ? "true" : "false") + " }",
                    QSize(420, 760));
        ASSERT_TRUE(w.root);
        auto *clock = w.root->property("clock").value<QObject *>();
        ASSERT_TRUE(clock);
        QMetaObject::invokeMethod(clock, "showFrameAt", Q_ARG(double, c.t));
        QImage shot = w.window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(shotPath(QStringLiteral("splash_%1_%2").arg(c.intro ? "intro" : "returning").arg(c.t))));
        // The stage is black at the start and the day disc whitens it at the end.
        const QColor corner = shot.pixelColor(5, 5);
        if (c.t == 0) EXPECT_EQ(corner, QColor(Qt::black));
        if (c.t == (c.intro ? 6600 : 2500)) EXPECT_GT(corner.lightness(), 200);
    }
}

TEST(ShellScreens, SidebarOrBarByWidthInBothThemes)
{
    test_env::Sandbox sandbox;
    app_entry::registerShellScreens();
    struct Case {
        int width;
        bool sidebar;
        double sidebarWidth;
    } cases[] = {{719, false, 0}, {720, true, 84}, {1099, true, 84}, {1100, true, 232}};
    for (bool dark : {false, true}) {
        ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
        for (const Case &c : cases) {
            QmlWindow w("import Zolvani\nMainScreenNew { checkForUpdateOnStart: false }", QSize(c.width, 760));
            ASSERT_TRUE(w.root);
            QQuickItem *sidebar = one(w.root, "desktopNavSidebar");
            QQuickItem *bar = one(w.root, "floatingBottomNavBar");
            ASSERT_TRUE(sidebar && bar);
            EXPECT_EQ(sidebar->isVisible(), c.sidebar) << c.width;
            EXPECT_EQ(bar->isVisible(), !c.sidebar) << c.width;
            EXPECT_DOUBLE_EQ(sidebar->width(), c.sidebarWidth) << c.width;
            EXPECT_EQ(one(w.root, "sidebarMark")->isVisible(), c.width >= 1100);
            EXPECT_TRUE(one(w.root, "homeScreen")) << "the home frame fills the first tab";
            QImage shot = w.window->grabWindow();
            EXPECT_TRUE(shot.save(shotPath(QStringLiteral("shell_%1_%2").arg(c.width).arg(dark ? "dark" : "light"))));
        }
    }
    ThemeSettings::instance().reset();
}
