/*
 * Steps through a shared list of stories and shows the current one in a QML dialog.
 * showTopperDialog() builds the state from the caller's list and callbacks, then creates the
 * dialog around it. Keys and swipes end in go(), which runs step(): it moves m_index, first
 * awaiting loadMore() when the step runs past the end, and emits changed() so that QML reads the
 * properties again. Closing the dialog calls markClosed(), whose closedChanged() deletes the state
 * and the dialog with it.
 */
#include "screens/testimonials/topper_dialog.h"

#include "utils/logging/logging_manager.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

TopperDialogState::TopperDialogState(StoryList stories, int initialIndex, Callbacks callbacks, QObject *parent)
    : QObject(parent), m_stories(std::move(stories)), m_callbacks(std::move(callbacks)), m_index(initialIndex)
{
    // A null list becomes an empty one, so the other methods use m_stories without a null check.
    if (!m_stories) m_stories = std::make_shared<QList<Testimonial>>();
}

bool TopperDialogState::navigable() const { return m_callbacks.total && m_callbacks.total() > 1; }

QString TopperDialogState::counter() const
{
    if (!navigable()) return {};
    // The total comes from the caller and can exceed the stories loaded so far: index 2 of 40
    // reads "3 / 40".
    return QStringLiteral("%1 / %2").arg(m_index + 1).arg(m_callbacks.total());
}

const Testimonial *TopperDialogState::shown() const
{
    if (m_stories->isEmpty()) return nullptr;
    return &m_stories->at(std::clamp(m_index, 0, int(m_stories->size()) - 1));
}

QVariantMap TopperDialogState::story() const
{
    const Testimonial *story = shown();
    return story ? storyView(*story, m_index) : QVariantMap();
}

void TopperDialogState::go(int step)
{
    // The coroutine starts at the call and goes on by itself after its task object is dropped.
    auto pending = this->step(step);
    Q_UNUSED(pending);
}

QCoro::Task<> TopperDialogState::step(int step)
{
    // One step at a time: while a page is loading, further steps are ignored, not queued.
    if (m_loadingMore || m_stories->isEmpty()) co_return;
    int target = m_index + step;
    if (target >= m_stories->size() && m_callbacks.loadMore) {
        m_loadingMore = true;
        emit changed();
        // The state may be deleted during the wait, so self is tested before any member is
        // touched.
        const QPointer<TopperDialogState> self(this);
        bool more = false;
        try {
            more = co_await m_callbacks.loadMore();
        } catch (...) {
            // The caller reports its own failures.
        }
        if (!self || m_closed) co_return;
        m_loadingMore = false;
        // Without new stories, or after an exception, the step starts again at the first.
        if (!more) target = 0;
    }
    const int count = int(m_stories->size());
    // The size is read after the load. Adding count keeps a step back positive: from 0 of 5, -1
    // becomes 4.
    if (count > 0) m_index = ((target % count) + count) % count;
    emit changed();
}

bool TopperDialogState::key(int key)
{
    if (!navigable()) return false;
    if (key == Qt::Key_Left) go(-1);
    else if (key == Qt::Key_Right) go(+1);
    else return false;
    return true;
}

void TopperDialogState::swipe(double velocity)
{
    // A release at exactly swipeSpeed does nothing; -350 (leftwards) goes one story on.
    if (!navigable() || std::abs(velocity) <= swipeSpeed) return;
    go(velocity < 0 ? +1 : -1);
}

void TopperDialogState::watchInterview()
{
    if (const Testimonial *story = shown(); story && story->interview && m_callbacks.interview)
        m_callbacks.interview(*story);
}

void TopperDialogState::watchMoment()
{
    if (const Testimonial *story = shown(); story && story->festora && story->festora->hasMoment() && m_callbacks.moment)
        m_callbacks.moment(*story);
}

void TopperDialogState::markClosed()
{
    if (m_closed) return;
    m_closed = true;
    emit closedChanged();
}

TopperDialogState *showTopperDialog(QObject *owner, QQuickItem *context, int initialIndex, StoryList stories,
                                    std::function<void(const Testimonial &)> interview,
                                    std::function<void(const Testimonial &)> moment, std::function<qint64()> total,
                                    std::function<QCoro::Task<bool>()> loadMore, QObject *changes)
{
    auto *state = new TopperDialogState(std::move(stories), initialIndex,
                                        {std::move(total), std::move(loadMore), std::move(interview), std::move(moment)},
                                        owner);
    // Connected by name because the caller's type is unknown here; a misspelt signal shows up at
    // run time, not when compiling.
    if (changes) QObject::connect(changes, SIGNAL(storiesChanged()), state, SLOT(refresh()));
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine) return state;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Zolvani/screens/testimonials/TopperDialog.qml")));
    QObject *dialog = component.createWithInitialProperties(
        {{QStringLiteral("dialogState"), QVariant::fromValue(state)},
         {QStringLiteral("parent"), QVariant::fromValue(context)}},
        qmlContext(context));
    if (!dialog) {
        LoggingManager::logError(QStringLiteral("Could not open the story: ") + component.errorString());
        state->markClosed();
        return state;
    }
    // As a child of the state, the dialog is destroyed with it.
    dialog->setParent(state);
    QObject::connect(dialog, SIGNAL(closed()), state, SLOT(markClosed()));
    // The state and its dialog go once closed; a step still loading sees it.
    QObject::connect(state, &TopperDialogState::closedChanged, state, &QObject::deleteLater);
    QMetaObject::invokeMethod(dialog, "open");
    return state;
}

#include "moc_topper_dialog.cpp"
