/*
 * Decides which set of tests, old or new, a screen shows, and offers that decision to QML. The
 * repository holds the modes; the kit reads them on request and announces their changes through a
 * revision number and a signal. Resolving is asynchronous: the mode is loaded, the user is asked
 * through a QML function if a choice is open, and the outcome goes to a callback. An answer object
 * carries the user's choice from the script back to the waiting coroutine.
 */
#include "utils/custom_widgets/zolvani/zv_tests_mode.h"

#include "core/async/owned_task.h"
#include "repository/zv_tests_mode_repository.h"
#include "utils/logging/logging_manager.h"

#include "core/async/next_signal.h"
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickWindow>

// An empty result means that no decision was made: the screen was gone after loading, or the
// question ended without a choice. Nothing is stored then, so the question stays open.
QCoro::Task<std::optional<ZvTestsMode::Value>>
resolveZvTestsMode(ZvTestsModeRepository &repository, std::function<bool()> mounted, ZvTestsModeAsk ask)
{
    const auto screen = tests_mode::ZvTestsScreen::series;
    auto loading = repository.load(screen);
    const ZvTestsScreenMode entry = co_await loading;
    if (entry.canSwitch && !entry.mode) {
        // Checked after the wait, because the screen may have closed while the mode was loading.
        if (!mounted()) co_return std::nullopt;
        auto asking = ask(screen);
        const std::optional<ZvTestsMode::Value> chosen = co_await asking;
        if (chosen) repository.pick(screen, *chosen);
        co_return chosen;
    }
    // Reached when a mode is set or switching is not possible; without a mode the new tests are
    // shown.
    co_return entry.mode.value_or(ZvTestsMode::fresh);
}

bool zvTestsModeInHeader(double windowWidth)
{
    // The limit itself counts as wide: 600 gives true, 599.5 false.
    return windowWidth >= 600;
}

bool zvJourneyPillIconOnly(double windowWidth)
{
    return windowWidth < 430;
}

void ZvTestsModeAnswer::deliver(const QVariant &modeKey)
{
    // Only the first answer counts, so a sheet that reports both a choice and its closing does no
    // harm.
    if (m_delivered) return;
    m_delivered = true;
    // A value that is not a string, such as null or undefined, sets no mode but still ends the
    // wait. The mode is set before the signal because the waiting coroutine reads it afterwards.
    if (modeKey.typeId() == QMetaType::QString) m_mode = ZvTestsMode::fromKey(modeKey.toString());
    emit answered();
}

namespace {

ZvTestsModeRepository &repository()
{
    return ZvTestsModeRepository::getInstance();
}

// The picker sheet over `context`, opened by the QML function `ask`.
QCoro::Task<std::optional<ZvTestsMode::Value>> askWithSheet(QPointer<QQuickItem> context, QJSValue ask,
                                                           tests_mode::ZvTestsScreen screen)
{
    // The engine comes from the item, so an item already destroyed ends here as well, logged and
    // without a choice.
    QJSEngine *engine = context ? qjsEngine(context) : nullptr;
    if (!engine || !ask.isCallable()) {
        LoggingManager::logError(QStringLiteral("ZvTestsModeKit: no picker to ask with"));
        co_return std::nullopt;
    }
    auto *answer = new ZvTestsModeAnswer();
    // The answer may be destroyed during the wait; the guard then turns null and the result is
    // empty instead of a read of freed memory.
    QPointer<ZvTestsModeAnswer> guard(answer);
    QJSValue wrapped = engine->newQObject(answer);
    // Kept by this coroutine, not by the script's garbage collector.
    QJSEngine::setObjectOwnership(answer, QJSEngine::CppOwnership);
    const QJSValue called = ask.call({QJSValue(tests_mode::keyOf(screen)), wrapped});
    if (called.isError()) {
        LoggingManager::logError(QStringLiteral("ZvTestsModeKit: the picker failed: ") + called.toString());
        answer->deleteLater();
        co_return std::nullopt;
    }
    // The script may answer during the call itself. The signal has then already been emitted, and
    // waiting for it now would never end.
    if (!answer->delivered()) {
        auto answered = nextSignal(answer, &ZvTestsModeAnswer::answered);
        co_await answered;
    }
    std::optional<ZvTestsMode::Value> mode;
    if (guard) {
        mode = guard->mode();
        // With C++ ownership nobody else frees the answer, so it is released here and on the error
        // path above. Deferred deletion lets a signal still being emitted by it finish first.
        guard->deleteLater();
    }
    co_return mode;
}

} // namespace

ZvTestsModeKit::ZvTestsModeKit(QObject *parent) : QObject(parent)
{
    connect(&repository(), &ZvTestsModeRepository::modesChanged, this, [this] {
        // Raised before the signal, so that whoever reacts to it already reads the new number.
        ++m_revision;
        emit changed();
    });
}

QVariantMap ZvTestsModeKit::entryOf(const QString &screenKey) const
{
    const auto screen = tests_mode::screenOf(screenKey);
    // A key that names no screen gets the fallback entry, so QML always receives all four fields.
    const ZvTestsScreenMode entry = screen ? repository().modeOf(*screen) : ZvTestsScreenMode::fallback();
    return {
        {QStringLiteral("canSwitch"), entry.canSwitch},
        {QStringLiteral("mode"), entry.mode ? ZvTestsMode::keyOf(*entry.mode) : QString()},
        {QStringLiteral("showsChoice"), entry.canSwitch && entry.mode.has_value()},
        {QStringLiteral("showsNewOnly"), entry.mode != ZvTestsMode::old},
    };
}

QVariantList ZvTestsModeKit::choices(const QString &screenKey) const
{
    const auto screen = tests_mode::screenOf(screenKey);
    if (!screen) return {};
    const ZvTestsScreenMode entry = repository().modeOf(*screen);
    // No list is offered while switching is impossible or no mode is set; the first choice is made
    // through the picker instead.
    if (!entry.canSwitch || !entry.mode) return {};
    QVariantList out;
    for (const auto mode : ZvTestsMode::values)
        out << QVariantMap{{QStringLiteral("key"), ZvTestsMode::keyOf(mode)},
                           {QStringLiteral("label"), ZvTestsMode::labelOf(mode)},
                           {QStringLiteral("selected"), mode == *entry.mode}};
    return out;
}

void ZvTestsModeKit::choose(const QString &screenKey, const QString &modeKey)
{
    const auto screen = tests_mode::screenOf(screenKey);
    const auto mode = ZvTestsMode::fromKey(modeKey);
    // Unknown keys from QML are ignored without a change.
    if (!screen || !mode) return;
    // The current mode again is no change: nothing is sent.
    if (repository().modeOf(*screen).mode == mode) return;
    repository().pick(*screen, *mode);
}

QVariantMap ZvTestsModeKit::pickerTexts(const QString &screenKey) const
{
    const auto screen = tests_mode::screenOf(screenKey);
    const QString title = screen ? tests_mode::titleOf(*screen) : QString();
    return {
        {QStringLiteral("title"), QStringLiteral("Which ") + title + QStringLiteral(" do you want to see?")},
        {QStringLiteral("subtitle"), QStringLiteral("You can switch any time from the top of the page.")},
        {QStringLiteral("oldTitle"), QStringLiteral("Old ") + title},
        {QStringLiteral("oldDescription"), QStringLiteral("The tests you attempted earlier, with your past results")},
        {QStringLiteral("newTitle"), QStringLiteral("New ") + title},
        {QStringLiteral("newDescription"), QStringLiteral("Our latest tests on the updated pattern")},
    };
}

void ZvTestsModeKit::resolve(QQuickItem *context, const QJSValue &ask, const QJSValue &onResolved)
{
    // The asking item is the screen's: the sheet opens only while it is shown.
    QPointer<QQuickItem> item(context);
    // The lambda captures nothing and takes everything by value: parameters are copied into the
    // coroutine's frame, whereas captures would vanish with the lambda when resolve() returns,
    // long before the user answers.
    auto run = [](QPointer<QQuickItem> item, ZvTestsModeKit *self, QJSValue ask, QJSValue onResolved) -> QCoro::Task<> {
        const auto resolved = co_await settle(
            self, resolveZvTestsMode(
                      repository(), [item] { return item && item->window(); },
                      [item, ask](tests_mode::ZvTestsScreen screen) { return askWithSheet(item, ask, screen); }));
        // Comes first because the kit may have been destroyed during the wait; nobody is called
        // back then.
        if (resolved.ownerGone || !onResolved.isCallable()) co_return;
        if (resolved.failure) {
            LoggingManager::logError(QStringLiteral("ZvTestsModeKit: the list mode could not be resolved"), resolved.failure);
            co_return;
        }
        // Stays undefined when no choice was made, which lets the callback tell that from a mode
        // key. The value is read only after the failure check above.
        QJSValue result;
        if (const std::optional<ZvTestsMode::Value> &mode = *resolved.value) result = QJSValue(ZvTestsMode::keyOf(*mode));
        onResolved.call({result});
    };
    // The task is not awaited: it starts at once and goes on by itself after resolve() returns, so
    // the result reaches the caller only through the callback.
    run(item, this, ask, onResolved);
}

#include "moc_zv_tests_mode.cpp"
