/*
 * Keeps the new password as typed and works out its problem and strength from the text on each
 * read. save checks the text, marks the sheet as saving and hands a copy to send, which awaits the
 * request and reports through the sheet's error, a toast or the updated signal. All properties
 * share the changed signal, so each change of state has to emit it.
 */
#include "screens/profile/change_password_sheet_state.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "screens/onboarding/sign_up_rules.h"
#include "utils/logging/logging_manager.h"
#include "utils/toast/toast_utils.h"
#include "view_model/profile_view_model.h"


namespace {

// Plain ASCII ranges, so a letter such as é is neither letter nor digit and counts as other in
// strengthOf.
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

ChangePasswordSheetState::ChangePasswordSheetState(QObject *parent) : QObject(parent) {}

QString ChangePasswordSheetState::problemOf(const QString &password)
{
    // The rules of a new account's password; an empty field reads as too short.
    return password.isEmpty() ? QStringLiteral("Use at least 6 characters") : sign_up_rules::passwordError(password);
}

int ChangePasswordSheetState::strengthOf(const QString &password)
{
    if (!problemOf(password).isEmpty()) return 0;
    bool letter = false;
    bool digit = false;
    bool other = false;
    for (const QChar c : password) {
        if (isAsciiLetter(c)) letter = true;
        else if (isAsciiDigit(c)) digit = true;
        else other = true;
    }
    // Letters with digits start at 2, anything else at 1, and ten characters or any other sign add
    // one. For texts that pass problemOf, "abcdef" gives 1, "abc123" gives 2 and "abc123!" gives
    // 3.
    return (letter && digit ? 2 : 1) + (password.size() >= 10 || other ? 1 : 0);
}

void ChangePasswordSheetState::setText(const QString &text)
{
    // Writing the same text back returns here and so leaves a shown error in place.
    if (text == m_text) return;
    m_text = text;
    m_error.clear();
    emit changed();
}

QString ChangePasswordSheetState::strengthLine() const
{
    // Comes before problemOf, which would report the untouched field as too short.
    if (m_text.isEmpty()) return QStringLiteral("Strength will show as you type");
    const QString problem = problemOf(m_text);
    if (!problem.isEmpty()) return problem;
    // Strength 0 cannot arrive here, because a text with a problem has already returned, so the
    // default stands for 3.
    switch (strength()) {
    case 1: return QStringLiteral("Weak: add numbers or make it longer");
    case 2: return QStringLiteral("Good");
    default: return QStringLiteral("Strong");
    }
}

QString ChangePasswordSheetState::buttonLabel() const
{
    return m_saving ? QStringLiteral("Updating…") : QStringLiteral("Update password");
}

void ChangePasswordSheetState::toggleObscured()
{
    m_obscured = !m_obscured;
    emit changed();
}

void ChangePasswordSheetState::save()
{
    if (m_saving || hasProblem()) return;
    m_saving = true;
    m_error.clear();
    emit changed();
    send(m_text);
}

// Taken by value because a coroutine keeps its own copy of such a parameter: edits to m_text or
// the end of the sheet during the wait do not touch it.
QCoro::Task<> ChangePasswordSheetState::send(QString password)
{
    const auto outcome = co_await settle(this, ProfileViewModel::getInstance().updateUserProfilePassword(password));
    if (outcome.failure) {
        LoggingManager::logWarning(QStringLiteral("ChangePasswordSheet: the password change failed"), outcome.failure);
        const QString text = failures::textOf(outcome.failure);
        // The student closed the sheet before the answer: still told that
        // the password stayed as it was.
        if (outcome.ownerGone) {
            // A failure that isPageLeft recognises is dropped without a toast once the sheet is
            // gone.
            if (!failures::isPageLeft(outcome.failure))
                ToastUtils::showToast(text.isEmpty() ? failures::somethingWentWrong() : text);
            co_return;
        }
        // Lets the user try again with the same text, which stays in the field.
        m_saving = false;
        m_error = text.isEmpty() ? failures::somethingWentWrong() : text;
        emit changed();
        co_return;
    }
    // Shown also when the sheet is gone: the password has changed.
    ToastUtils::showToast(outcome.value->isEmpty() ? QStringLiteral("Password updated") : *outcome.value);
    if (outcome.ownerGone) co_return;
    m_saving = false;
    emit changed();
    // Sent last, after the saving state is cleared, because listeners close the sheet on it.
    emit updated();
}

#include "moc_change_password_sheet_state.cpp"
