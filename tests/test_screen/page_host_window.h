#pragma once

// A window with the program's page host, opened on a stub page that stands
// for the list a test is opened from: the stage of the tests that walk the
// test screens, their analysis and their solutions.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "core/router/app_router.h"
#include "core/router/navigation_host.h"
#include "core/router/screen_registry.h"
#include "utils/navigation/test_layout_launch.h"
#include "utils/theme/theme_scope.h"

#include "support/held_replies.h"
#include "support/picture_reader.h"
#include "support/quick_input.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>
#include <QTest>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace test_screen {

inline ::testing::AssertionResult openPageHost(std::unique_ptr<QQuickView> &view, QQuickItem *&host, QSize size)
{
    ScreenRegistry::instance().registerRecordedScreens();
    AppRouter::instance().resetForTest();
    view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl::fromLocalFile(test_paths::source("/tests/test_screen/qml/ScreenRoot.qml")));
    if (view->status() != QQuickView::Ready)
        return ::testing::AssertionFailure() << view->errors().value(0).toString().toStdString();
    // Sheets open below the window's content item, not below the root: the
    // root forces its theme there too.
    view->rootObject()->setProperty("windowTheme", QVariant::fromValue<QObject *>(ThemeScope::of(view->contentItem())));
    view->resize(size);
    view->show();
    host = view->rootObject()->findChild<QQuickItem *>(QStringLiteral("host"));
    if (!host) return ::testing::AssertionFailure() << "no page host";
    ScreenRegistry::instance().registerScreen(
        QStringLiteral("TestListStub"),
        QUrl::fromLocalFile(test_paths::source("/tests/test_screen/qml/StubPage.qml")));
    if (!AppRouter::instance().pushPlainPage(QStringLiteral("TestListStub"), {}))
        return ::testing::AssertionFailure() << "the stub page did not open";
    return ::testing::AssertionSuccess();
}

inline void closePageHost(std::unique_ptr<QQuickView> &view)
{
    if (view) picture_reader::awaitStarted(*view->engine());
    view.reset();
    AppRouter::instance().resetForTest();
    // Pages close with deleteLater; a page left alive would keep its running
    // test listening to the window's lifecycle in later tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScreenRegistry::instance().unregisterScreen(QStringLiteral("TestListStub"));
}

// Counts the mouse and touch events a window receives: a keyboard-only walk
// must see none.
class PointerEventCount : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::Wheel:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

// Runs `before` as each frame of `window` is asked for, ahead of the frame
// (both render loops start a frame on the window's update request).
class BeforeEachFrame : public QObject {
public:
    BeforeEachFrame(QWindow *window, std::function<void()> before) : m_window(window), m_before(std::move(before))
    {
        m_window->installEventFilter(this);
    }
    ~BeforeEachFrame() override
    {
        if (m_window) m_window->removeEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest) m_before();
        return false;
    }

private:
    QPointer<QWindow> m_window;
    std::function<void()> m_before;
};

// What the tests on the page host do with it: the window and its host,
// taps and keys that wait for the page stack to settle, and grabs of the
// window light and dark at several sizes.
class PageHostDriver {
protected:
    virtual ~PageHostDriver() = default;

    // Shown items anywhere in the window (pages, drawers and dialogs).
    QQuickItem *find(const QString &name) const { return test_env::findVisibleItem(view->contentItem(), name); }
    void tap(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void tapNamed(const char *name) { tap(find(QString::fromLatin1(name))); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(view.get(), k, mods);
        settle();
    }
    // Enter as a held key sends it: one press, then the system's repeats
    // (held() sends a second's worth of them).
    void enterPress(bool repeat)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QCoreApplication::sendEvent(view.get(), &press);
    }
    // Space held on the focused control: the system repeats it as release
    // and press pairs, then the real release.
    void spaceHeld()
    {
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
            QCoreApplication::sendEvent(view.get(), &event);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < 30; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
            test_env::awaitFrames(1); // repeats come a frame or more apart
        }
        send(QEvent::KeyRelease, false);
        rest();
    }
    void enterHeld()
    {
        for (int i = 0; i < 30; ++i) {
            enterPress(true);
            test_env::awaitFrames(1); // repeats come a frame or more apart
        }
        rest();
    }
    // The item with the keyboard focus, and Tab pressed until the named item
    // holds it (false when it never comes round).
    QQuickItem *focused() const { return view->activeFocusItem(); }
    bool tabTo(const QString &name, int limit = 80)
    {
        for (int i = 0; i < limit; ++i) {
            if (focused() && focused()->objectName() == name) return true;
            key(Qt::Key_Tab);
        }
        return focused() && focused()->objectName() == name;
    }
    // The focused control shows its focus ring (a keyboard focus, not a click's).
    bool showsFocus() const { return focused() && focused()->property("visualFocus").toBool(); }
    // The page stack at rest: a frame drawn of what the last action changed,
    // the stack's transitions over and no page held back for its answers. A
    // hidden window draws nothing and its slides wait for it to show again.
    void settle()
    {
        test_env::awaitFrames(1);
        if (!view->isExposed()) return QCoreApplication::processEvents();
        auto *controller = host->findChild<NavigationHostController *>();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return !host->property("busy").toBool() && !(controller && controller->holding());
        }, 20000)) << "the page stack never came to rest";
    }
    // The window at rest, as a student sees it after a step: the page stack
    // still, no sheet, dialog or menu on its way in or out, no list or pager
    // moving, and drawn what the step changed.
    void rest()
    {
        settle();
        if (!view->isExposed()) return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return nothingMoves(); }, 20000)) << "something kept moving";
        test_env::awaitFrames(2);
    }
    // Callers that still name a pause get the rest it stood for.
    void settle(int) { rest(); }
    bool nothingMoves() const
    {
        const auto still = [](QObject *tree) {
            for (QQuickItem *flick : tree->findChildren<QQuickItem *>())
                if (flick->inherits("QQuickFlickable") && flick->property("moving").toBool()) return false;
            return true;
        };
        if (!still(view->rootObject())) return false;
        // A shown popup's item sits on the window's overlay; the popup owns it.
        for (QQuickItem *layer : view->contentItem()->childItems()) {
            if (!layer->inherits("QQuickOverlay")) continue;
            for (QQuickItem *item : layer->childItems()) {
                QObject *popup = item->parent();
                // Shown but not opened: its enter or exit transition runs.
                if (popup && popup->inherits("QQuickPopup") && popup->property("visible").toBool()
                    && !popup->property("opened").toBool())
                    return false;
                if (!still(item)) return false;
            }
        }
        return true;
    }
    struct GrabSize {
        QSize size;
        const char *label;
    };
    // Saves build/…/grabs/<area>/<name>_<label>_<light|dark>.png for each size.
    void grabSizes(const char *area, const char *name, std::initializer_list<GrabSize> sizes)
    {
        const QSize before = view->size();
        for (const GrabSize &grab : sizes) {
            view->resize(grab.size);
            for (const bool dark : {false, true}) {
                view->rootObject()->setProperty("dark", dark);
                rest();
                const QString file = test_grabs::path(QString::fromLatin1(area),
                                                      QStringLiteral("%1_%2_%3").arg(QString::fromLatin1(name), QString::fromLatin1(grab.label),
                                                                                     dark ? QStringLiteral("dark") : QStringLiteral("light")));
                EXPECT_TRUE(test_grabs::save(view->grabWindow(), file)) << file.toStdString();
            }
        }
        view->rootObject()->setProperty("dark", false);
        view->resize(before);
        rest();
    }

    // Every section control `<name>0` … `<name>7` lies whole inside the window
    // and is on Tab's way, and Save & Next stays in sight; then a grab.
    void expectEightSectionsWholeAndReachable(const char *name, const char *area)
    {
        const QSize window = view->size();
        for (int s = 0; s < 8; ++s) {
            SCOPED_TRACE(s);
            const QString control = QString::fromLatin1(name) + QString::number(s);
            QQuickItem *item = find(control);
            ASSERT_NE(item, nullptr);
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_GE(box.left(), 0);
            EXPECT_LE(box.right(), window.width());
            EXPECT_GE(box.top(), 0);
            EXPECT_LE(box.bottom(), window.height());
            EXPECT_TRUE(tabTo(control));
        }
        QQuickItem *next = find(QStringLiteral("saveNextButton"));
        ASSERT_NE(next, nullptr);
        EXPECT_LE(next->mapRectToScene(QRectF(0, 0, next->width(), next->height())).bottom(), window.height());
        grabSizes(area, "20_eight_sections", {{window, "narrow"}});
    }

    // The sideways scroller of `content` that can move now (a rebuild of the
    // content makes a new one); null when none can.
    static QQuickItem *wideScroller(QQuickItem *content)
    {
        for (QQuickItem *item : content->findChildren<QQuickItem *>())
            if (item->property("contentX").isValid() && item->property("contentWidth").toReal() > item->width() + 0.5)
                return item;
        return nullptr;
    }

    std::unique_ptr<QQuickView> view;
    QQuickItem *host = nullptr;
};

// The test screens' dialogs and palette drawer, as both layouts name them.
class TestScreenDriver : public PageHostDriver {
protected:
    virtual QQuickItem *screen() const = 0;

    // Dialogs are popups: found on the screen, open or not.
    bool popupOpen(const char *name) const
    {
        QObject *popup = screen() ? screen()->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
        return popup && popup->property("opened").toBool();
    }
    void waitPopup(const char *name, bool open)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return popupOpen(name) == open; }, 20000)) << name;
        settle(open ? 200 : 50);
    }
    // The review by keys only: F2 opens the palette, Tab reaches "Submit
    // Test", Enter opens the review dialog.
    void openReviewByKeys()
    {
        key(Qt::Key_F2);
        waitDrawer(true);
        ASSERT_TRUE(tabTo(QStringLiteral("submitTestButton")));
        key(Qt::Key_Return);
        waitPopup("reviewDialog", true);
    }
    // Opens the test as `launch` says, on `paper`, and runs `atLoad` once the
    // paper is in, before any frame has shown it: what a student does then
    // meets a screen whose palette and dialogs are not built yet. Fails when
    // a frame came first, or the popups were there already.
    template <class State>
    ::testing::AssertionResult openActingBeforeTheFirstFrame(fake_api::FakeApiService &service, const TestLaunch &launch,
                                                             const QJsonObject &paper, std::function<void(State &)> atLoad)
    {
        fake_api::HeldReplies held;
        service.on("GET", QStringLiteral("/api/series/questionsmob/") + launch.testId,
                   held(fake_api::Reply::json(paper), fake_api::Reply::json(paper)));
        quint64 pushed = 0;
        const auto watch = QObject::connect(&AppRouter::instance(), &AppRouter::pagePushed, [&](quint64 key) { pushed = key; });
        TestLayoutLaunch::showTestInterfaceSelectionDialog(launch);
        const bool asked = QTest::qWaitFor([&] { return held.calls() == 1; }, 5000);
        QObject::disconnect(watch);
        if (!asked) return ::testing::AssertionFailure() << "the paper was never asked for";
        auto *controller = host->findChild<NavigationHostController *>();
        QPointer<QQuickItem> page = controller ? controller->pageFor(pushed) : nullptr;
        State *state = page ? page->findChild<State *>(QStringLiteral("testState")) : nullptr;
        if (!state) return ::testing::AssertionFailure() << "no test screen";
        // Acts once the paper is in, on whichever comes first: the change
        // posted as it lands, or the window's next frame request (on a busy
        // machine the frame's timer can fall due in the same turn of the
        // event loop as the reply, ahead of the post). Shared, as a post may
        // outlive this call.
        struct Seen {
            bool acted = false, drawn = false, built = false;
        };
        const auto seen = std::make_shared<Seen>();
        const auto act = std::make_shared<std::function<void(State &)>>(std::move(atLoad));
        const auto actOnce = [seen, act, page, state = QPointer<State>(state)] {
            if (seen->acted || !state || state->isLoading() || !page) return;
            seen->acted = true;
            seen->drawn = page->property("pagesNear").toBool();
            seen->built = page->property("popups").template value<QObject *>() != nullptr;
            (*act)(*state);
        };
        const auto loaded = QObject::connect(state, &State::changed, state, actOnce, Qt::QueuedConnection);
        BeforeEachFrame beforeFrame(view.get(), actOnce);
        held.open();
        const bool acted = QTest::qWaitFor([&] { return seen->acted; }, 10000);
        QObject::disconnect(loaded);
        if (!acted) return ::testing::AssertionFailure() << "the paper never came in";
        if (seen->drawn) return ::testing::AssertionFailure() << "a frame showed the test first";
        if (seen->built) return ::testing::AssertionFailure() << "the popups were built before the first frame";
        return ::testing::AssertionSuccess();
    }

    // Each key that opens the palette or asks to pause, pressed once the
    // paper is in and before any frame: what it opens has the keys, and
    // Escape gives them back to the test, which runs on.
    template <class State>
    void pressEachPopupKeyBeforeTheFirstFrame(fake_api::FakeApiService &service, const TestLaunch &launch,
                                              const QJsonObject &paper)
    {
        struct Case {
            const char *name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool drawer; // else the pause dialog
            const char *focused;
        };
        const Case cases[] = {
            {"F2", Qt::Key_F2, {}, true, "paletteCell0"},
            {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, true, "paletteCell0"},
            {"Escape", Qt::Key_Escape, {}, false, "yesButton"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            AppRouter::instance().resetForTest();
            ASSERT_TRUE(AppRouter::instance().pushPlainPage(QStringLiteral("TestListStub"), {}));
            settle();
            QPointer<State> opened;
            ASSERT_TRUE(openActingBeforeTheFirstFrame<State>(service, launch, paper, [&](State &state) {
                opened = &state;
                QTest::keyClick(view.get(), c.key, c.modifiers);
            }));
            const auto wait = [&](bool open) { c.drawer ? waitDrawer(open) : waitPopup("pauseDialog", open); };
            wait(true);
            EXPECT_TRUE(QTest::qWaitFor([&] { return focused() && focused()->objectName() == c.focused; }, 20000))
                << (focused() ? focused()->objectName().toStdString() : "nothing focused");
            key(Qt::Key_Escape);
            wait(false);
            EXPECT_EQ(focused(), screen());
            ASSERT_FALSE(opened.isNull());
            EXPECT_FALSE(opened->paused());
        }
    }

    // The drawer slides in and out; taps wait until it has arrived.
    void waitDrawer(bool open)
    {
        QObject *drawer = screen() ? screen()->findChild<QObject *>(QStringLiteral("paletteDrawer")) : nullptr;
        ASSERT_NE(drawer, nullptr);
        // Closed means gone too: a drawer still fading out takes the next tap.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return drawer->property("position").toReal() == (open ? 1.0 : 0.0)
                   && drawer->property("visible").toBool() == open;
        }, 20000));
        rest();
    }
};

} // namespace test_screen
