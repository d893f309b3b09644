/*
 * Holds a question's callback under a ticket number until answer brings that number back. With a
 * screen present, ask emits the texts and the ticket at once; without one it parks them in
 * m_waiting, and showOn later releases them through showWaiting. QML sees texts and a number, not
 * the callback.
 */
#include "utils/navigation/layout_choice_prompt.h"

#include "utils/logging/logging_manager.h"

#include <QJSEngine>

LayoutChoicePrompt &LayoutChoicePrompt::instance()
{
    static LayoutChoicePrompt *prompt = new LayoutChoicePrompt();
    return *prompt;
}

LayoutChoicePrompt *LayoutChoicePrompt::create(QQmlEngine *, QJSEngine *)
{
    // A QML engine takes ownership of what create returns unless told otherwise, and could then
    // delete the object C++ callers still use.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

QVariantMap LayoutChoicePrompt::textsOf(const InterfaceSheet &sheet)
{
    return {{QStringLiteral("title"), sheet.title},
            {QStringLiteral("subtitle"), sheet.subtitle},
            {QStringLiteral("firstTitle"), sheet.firstTitle},
            {QStringLiteral("firstSubtitle"), sheet.firstSubtitle},
            {QStringLiteral("secondTitle"), sheet.secondTitle},
            {QStringLiteral("secondSubtitle"), sheet.secondSubtitle}};
}

void LayoutChoicePrompt::ask(const InterfaceSheet &sheet, std::function<void(int)> pick)
{
    const int ticket = ++m_lastTicket;
    m_pending.insert(ticket, std::move(pick));
    if (m_screen) {
        emit asked(textsOf(sheet), ticket);
        return;
    }
    // Only the latest question waits: an earlier one was never seen.
    forgetWaiting();
    m_waiting.emplace(textsOf(sheet), ticket);
    LoggingManager::logInfo(QStringLiteral("A layout choice waits for a screen to show it"));
}

void LayoutChoicePrompt::forgetWaiting()
{
    if (m_waiting) m_pending.remove(std::exchange(m_waiting, std::nullopt)->second);
}

void LayoutChoicePrompt::showOn(QObject *screen)
{
    m_screen = screen;
    // On a turn of its own: the screen says so while it is being completed.
    QMetaObject::invokeMethod(this, &LayoutChoicePrompt::showWaiting, Qt::QueuedConnection);
}

void LayoutChoicePrompt::showWaiting()
{
    if (!m_waiting || !m_screen) return;
    const auto [texts, ticket] = *std::exchange(m_waiting, std::nullopt);
    emit asked(texts, ticket);
}

void LayoutChoicePrompt::answer(int ticket, int choice)
{
    // take removes the callback before it runs, so a second answer with the same ticket finds an
    // empty function and does nothing; -1 discards it uncalled.
    const std::function<void(int)> pick = m_pending.take(ticket);
    if (!pick || (choice != 0 && choice != 1)) return;
    pick(choice);
}

#include "moc_layout_choice_prompt.cpp"
