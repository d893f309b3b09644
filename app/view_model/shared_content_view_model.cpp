/*
 * Backs a paged QML list with one tab of a channel's shared content. Changing the channel or tab
 * only announces new inputs; rows, cursor and total stay as they are until a page is fetched.
 * fetchPage asks the repository for a page and hands back its rows together with an apply step,
 * and that step alone moves the cursor forward, clears the error and updates the total. The state
 * text is worked out on each read from the base model's flags, the error message and m_started.
 * dataOf turns a row into the map or month heading that QML reads.
 */
#include "view_model/shared_content_view_model.h"

#include "core/async/owned_task.h"
#include "network/failures.h"
#include "repository/shared_content_repository.h"
#include "utils/format/formatting.h"

#include <QLocale>
#include <QUrl>
#include <cmath>
#include <QVariantList>

SharedContentViewModel::SharedContentViewModel(QObject *parent) : PagedListModel<SharedMessage>(parent)
{
    // state() reads loading() and errorText() from the base, so a change in these must reach QML
    // as stateChanged, the one signal the state property notifies with.
    for (auto signal : {&PagedListModelBase::loadingChanged, &PagedListModelBase::errorTextChanged,
                        &PagedListModelBase::loadMoreFailedChanged})
        connect(this, signal, this, &SharedContentViewModel::stateChanged);
}

void SharedContentViewModel::setChannelId(const QString &id)
{
    if (id == m_channelId) return;
    m_channelId = id;
    emit inputsChanged();
}

void SharedContentViewModel::setTab(int tab)
{
    // An index out of range is pulled to the nearest tab: with five tabs, 9 becomes 4 and -1
    // becomes 0. The list of tabs must not be empty, because std::clamp needs its upper bound to
    // be no less than its lower one. type() and label() rely on this range when they index the
    // list.
    tab = std::clamp(tab, 0, int(SharedContentTab::all().size()) - 1);
    if (tab == m_tab) return;
    m_tab = tab;
    emit inputsChanged();
    // The label depends on the tab but notifies through totalCountChanged, so this is sent
    // although the count itself has not moved.
    emit totalCountChanged();
}

SharedContentType SharedContentViewModel::type() const { return SharedContentTab::all().at(m_tab).type; }

QString SharedContentViewModel::label() const
{
    const QString name = SharedContentTab::all().at(m_tab).label;
    if (m_totalCount <= 0) return name;
    return name + QStringLiteral(" (") + FormattingUtils::groupIndian(m_totalCount) + QLatin1Char(')');
}

QString SharedContentViewModel::state() const
{
    // Loading is tested first, so a retry reads as loading even while m_errorMessage still holds
    // the text of the failure before it. m_started is never set back, so "idle" cannot return
    // after the first fetch.
    if (loading()) return QStringLiteral("loading");
    if (!m_errorMessage.isEmpty() || !errorText().isEmpty()) return QStringLiteral("error");
    return m_started ? QStringLiteral("success") : QStringLiteral("idle");
}

void SharedContentViewModel::nearEnd(qreal remaining)
{
    // The test is strict: 399 px asks for more, 400 px does not.
    if (remaining < nearEndDistance) fetchMore(QModelIndex());
}

void SharedContentViewModel::setErrorMessage(const QString &text)
{
    if (text == m_errorMessage) return;
    m_errorMessage = text;
    emit stateChanged();
}

QCoro::Task<SharedContentViewModel::Page> SharedContentViewModel::fetchPage(int pageNumber)
{
    m_started = true;
    // A first page starts from the top; until one arrives nothing pages on.
    if (pageNumber == 1) m_cursor.reset();
    const std::optional<QString> cursor = m_cursor;
    // After a failed refresh the cursor is empty, so a further page ends here without a request.
    if (pageNumber > 1 && !cursor) co_return Page{};
    // The screen may close while the page is on its way: nothing of this
    // model is touched once it is gone.
    auto fetched = co_await settle(this, SharedContentRepository::getInstance().getSharedContent(m_channelId, cursor, type()));
    // This test comes before the failure is looked at, because the catch below calls
    // setErrorMessage on this model.
    if (fetched.ownerGone) co_return Page{};
    try {
        // Rethrowing sends the stored failure through the catch below. Only a
        // SharedContentException sets the error message and becomes a TextFailure; other
        // exceptions pass on unchanged.
        if (fetched.failure) std::rethrow_exception(fetched.failure);
        const SharedContentPage &page = *fetched.value;
        Page out;
        out.rows = page.messages;
        // A page that claims more but brings no cursor counts as the last, since there would be
        // nothing to ask the next one with.
        out.hasMore = page.hasMore && page.nextCursor.has_value();
        // The count and cursor are captured by value because the fetched page dies with this
        // coroutine. Until this step runs, m_cursor still names the place the page was asked from.
        out.apply = [this, count = page.count, next = page.nextCursor] {
            m_cursor = next;
            setErrorMessage(QString());
            if (count != m_totalCount) {
                m_totalCount = count;
                emit totalCountChanged();
            }
        };
        co_return out;
    } catch (const SharedContentException &failure) {
        setErrorMessage(failure.message());
        throw TextFailure(failure.message());
    }
}

QVariant SharedContentViewModel::dataOf(const SharedMessage &row, int role) const
{
    // English is fixed so that the heading does not follow the device's language: a day in March
    // 2025 gives "MARCH 2025". The "month" entry of toVariant uses the same format, and the two
    // must stay alike.
    if (role == MonthRole) return QLocale(QLocale::English).toString(row.timestamp, QStringLiteral("MMMM yyyy")).toUpper();
    if (role != ItemRole) return {};
    return toVariant(row);
}

QVariantMap SharedContentViewModel::toVariant(const SharedMessage &m)
{
    const QLocale english(QLocale::English);
    const QString link = m.linkUrl().value_or(QString());
    // Strict parsing makes a malformed link invalid, which leaves the host empty and moves the
    // title and letter on to their fallbacks.
    const QUrl parsed(link, QUrl::StrictMode);
    const QString host = parsed.isValid() ? parsed.host() : QString();
    QString letterHost = host;
    if (const qsizetype www = letterHost.indexOf(QStringLiteral("www.")); www >= 0) letterHost.remove(www, 4);
    // The title is the first of these that is not empty: preview title, message text, host, raw
    // link, "Link". The first two are trimmed before the test, so blanks alone do not count as a
    // title.
    QString linkTitle = m.linkPreview ? m.linkPreview->title.value_or(QString()).trimmed() : QString();
    if (linkTitle.isEmpty()) linkTitle = m.text.value_or(QString()).trimmed();
    if (linkTitle.isEmpty()) linkTitle = !host.isEmpty() ? host : !link.isEmpty() ? link : QStringLiteral("Link");
    QVariantMap map{
        {"id", m.id},
        {"text", m.text.value_or(QString())},
        {"time", m.timestamp},
        {"month", english.toString(m.timestamp, QStringLiteral("MMMM yyyy")).toUpper()},
        {"filePath", m.filePath.value_or(QString())},
        {"thumbnailUrl", m.thumbnailUrl.value_or(QString())},
        {"fileName", m.fileName()},
        {"fileExtension", m.fileExtension()},
        {"isPdf", m.isPdf()},
        {"linkUrl", link},
        {"linkHost", host},
        {"linkTitle", linkTitle},
        {"linkLetter", letterHost.isEmpty() ? QStringLiteral("#") : letterHost.left(1).toUpper()},
        {"dateLong", english.toString(m.timestamp, QStringLiteral("MMM d, yyyy"))},
        {"dateShort", english.toString(m.timestamp, QStringLiteral("MMM d"))},
        {"dateVoice", english.toString(m.timestamp, QStringLiteral("d MMM yyyy"))},
    };
    // The "linkPreview" and "poll" keys exist only when the message has them, unlike the optional
    // texts above, which become empty strings.
    if (m.linkPreview)
        map.insert("linkPreview", QVariantMap{{"title", m.linkPreview->title.value_or(QString())},
                                              {"description", m.linkPreview->description.value_or(QString())},
                                              {"imageUrl", m.linkPreview->imageUrl.value_or(QString())},
                                              {"siteName", m.linkPreview->siteName.value_or(QString())}});
    if (m.poll) {
        QVariantList options;
        // Each percent is rounded by itself, so the sum may miss 100: three shares of one third
        // show 33 each, 99 in all. An empty correctOptionIndex equals no index, so a plain poll
        // marks no option as correct.
        for (int i = 0; i < m.poll->options.size(); ++i)
            options.append(QVariantMap{{"text", m.poll->options[i].text},
                                       {"votes", m.poll->options[i].votes},
                                       {"share", m.poll->percentageForOption(i)},
                                       {"percent", qint64(std::round(m.poll->percentageForOption(i) * 100))},
                                       {"isMe", m.poll->options[i].isMe},
                                       {"correct", m.poll->correctOptionIndex == i}});
        map.insert("poll", QVariantMap{{"question", m.poll->question}, {"options", options},
                                       {"isQuiz", m.poll->correctOptionIndex.has_value()},
                                       {"kind", QString((m.poll->correctOptionIndex ? QStringLiteral("Quiz") : QStringLiteral("Poll"))
                                                        + QStringLiteral(" · ")
                                                        + (m.poll->isAnonymous ? QStringLiteral("Anonymous") : QStringLiteral("Public")))},
                                       {"votesLabel", QString::number(m.poll->totalVotes())
                                                          + (m.poll->totalVotes() == 1 ? QStringLiteral(" vote") : QStringLiteral(" votes"))}});
    }
    return map;
}

#include "moc_shared_content_view_model.cpp"
