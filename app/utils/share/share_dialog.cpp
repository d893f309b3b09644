/*
 * Offers a text, with or without a picture, for copying, saving, opening or mailing.
 * ShareDialog::open works out the fitting actions, keeps them with the content under a ticket and
 * emits asked; the listener reads rows and title by that ticket and answers once through choose.
 * Saving takes a second step: run keeps the content in m_saving and asks for a place, and saveTo
 * completes it. The free functions build mail addresses, file names and labels and know nothing of
 * tickets.
 */
#include "utils/share/share_dialog.h"

#include "utils/links/link_launcher.h"
#include "utils/private_files/private_files.h"
#include "utils/toast/toast_utils.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJSEngine>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <functional>

namespace share_dialog {

namespace {
const QString noApp = QStringLiteral("No app found to share");

// Asked when the rows are chosen and again before a picture is used. A folder or a file of zero
// bytes counts as no picture.
bool readable(const QString &path)
{
    if (path.isEmpty()) return false;
    const QFileInfo file(path);
    return file.isFile() && file.isReadable() && file.size() > 0;
}
} // namespace

QList<ShareAction> actionsFor(const ShareContent &content)
{
    if (!readable(content.imagePath)) return {ShareAction::copyText, ShareAction::email};
    return {ShareAction::copyText, ShareAction::copyImage, ShareAction::saveImage, ShareAction::openImage, ShareAction::email};
}

QString keyOf(ShareAction action)
{
    switch (action) {
    case ShareAction::copyText: return QStringLiteral("copyText");
    case ShareAction::copyImage: return QStringLiteral("copyImage");
    case ShareAction::saveImage: return QStringLiteral("saveImage");
    case ShareAction::openImage: return QStringLiteral("openImage");
    case ShareAction::email: return QStringLiteral("email");
    }
    return {};
}

// Compares against keyOf, so both directions share one set of strings. An action left out of this
// list could be offered, but choose would not recognise its key.
std::optional<ShareAction> actionOf(const QString &key)
{
    for (const ShareAction action : {ShareAction::copyText, ShareAction::copyImage, ShareAction::saveImage,
                                     ShareAction::openImage, ShareAction::email})
        if (keyOf(action) == key) return action;
    return std::nullopt;
}

QString labelOf(ShareAction action)
{
    switch (action) {
    case ShareAction::copyText: return QStringLiteral("Copy text");
    case ShareAction::copyImage: return QStringLiteral("Copy image");
    case ShareAction::saveImage: return QStringLiteral("Save image…");
    case ShareAction::openImage: return QStringLiteral("Open image");
    case ShareAction::email: return QStringLiteral("E-mail");
    }
    return {};
}

static QString glyphOf(ShareAction action)
{
    switch (action) {
    case ShareAction::copyText: return QStringLiteral("content_copy");
    case ShareAction::copyImage: return QStringLiteral("image");
    case ShareAction::saveImage: return QStringLiteral("download");
    case ShareAction::openImage: return QStringLiteral("open_in_new");
    case ShareAction::email: return QStringLiteral("email");
    }
    return {};
}

QUrl mailtoUrl(const QString &text, const QString &subject)
{
    // A mail's lines end in CR LF whatever the text used.
    const auto mailLines = [](QString value) {
        // All breaks become LF first and CR LF after that; replacing LF directly would turn a CR
        // LF already there into CR CR LF.
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return value.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    };
    QString query;
    // A subject is a single line, so its breaks become spaces.
    const QString oneLineSubject = mailLines(subject).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed();
    if (!oneLineSubject.isEmpty())
        query = QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(oneLineSubject)) + QLatin1Char('&');
    // The encoding also covers "&" and "=", so a text such as "A & B" (A%20%26%20B) cannot end its
    // field early.
    query += QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(mailLines(text)));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

namespace {

// The longest start of `text` (whole characters, ended by "…") that `fits`;
// just "…" when none does.
QString longestStart(const QString &text, qsizetype limit, const std::function<bool(const QString &)> &fits)
{
    const QString ellipsis = QStringLiteral("…");
    const auto startOf = [&](qsizetype length) {
        // A letter beyond the basic plane is two halves: never one alone.
        if (length > 0 && text.at(length - 1).isHighSurrogate()) --length;
        return text.left(length) + ellipsis;
    };
    // Every character takes at least one place in the address, so the start
    // that fits is no longer than the limit; the longest is searched for.
    qsizetype shortest = 0;
    // From here `shortest` is a length that fits, or 0, which is taken untested, and no length
    // above `longest` fits. This relies on `fits` staying false once a longer start has failed.
    qsizetype longest = std::min(text.size(), limit);
    while (shortest < longest) {
        // Rounded up so that the range shrinks at each step: between 3 and 4 it tries 4, while
        // rounding down would try 3 and, if that fits, loop forever.
        const qsizetype middle = (shortest + longest + 1) / 2;
        if (fits(startOf(middle))) shortest = middle;
        else longest = middle - 1;
    }
    return startOf(shortest);
}

} // namespace

Mail mailFor(const QString &text, const QString &subject)
{
    // Measured in encoded form, where a Hindi letter takes nine places: three UTF-8 bytes, each
    // written as %XX.
    const auto within = [](const QUrl &url, qsizetype limit) { return url.toString(QUrl::FullyEncoded).size() <= limit; };
    QUrl whole = mailtoUrl(text, subject);
    if (within(whole, mailtoLimit)) return {std::move(whole), false};
    // A subject as long as a text (a title can be) keeps at most half the
    // address, so the mail still starts with the text.
    QString title = subject;
    // Measured with an empty body, so the scheme and the field names count towards the subject's
    // half.
    if (!within(mailtoUrl(QString(), title), mailtoLimit / 2))
        title = longestStart(subject, mailtoLimit / 2,
                             [&](const QString &start) { return within(mailtoUrl(QString(), start), mailtoLimit / 2); });
    QUrl withTitle = mailtoUrl(text, title);
    // The shorter subject may have made room for the whole text. The mail then counts as uncut,
    // since the flag speaks of the text only.
    if (within(withTitle, mailtoLimit)) return {std::move(withTitle), false};
    const QString body =
        longestStart(text, mailtoLimit, [&](const QString &start) { return within(mailtoUrl(start, title), mailtoLimit); });
    return {mailtoUrl(body, title), true};
}

bool saveImage(const QString &imagePath, const QString &target)
{
    if (!readable(imagePath) || target.isEmpty()) return false;
    // Canonical paths see through links and "..", so a picture saved onto itself is left as it is.
    // A target that does not exist yet has an empty canonical path and cannot match, as the source
    // was just found readable.
    if (QFileInfo(imagePath).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) return true;
    return private_files::writeCopy(imagePath, target);
}

QString suggestedFileName(const ShareContent &content)
{
    static const QRegularExpression unfit(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f]+)"));
    QString name = content.title;
    // A run of unfit characters becomes one space, and simplified() then merges neighbouring
    // spaces: "Unit 3: A/B" ends as "Unit 3 A B".
    name.replace(unfit, QStringLiteral(" "));
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    // Leading dots are dropped above because they hide a file on Unix. A title of nothing but dots
    // or unfit characters is empty by now.
    if (name.isEmpty()) name = QStringLiteral("Zolvani image");
    QString suffix = QFileInfo(content.imagePath).suffix().toLower();
    suffix = QLatin1Char('.') + (suffix.isEmpty() ? QStringLiteral("png") : suffix);
    // A file name holds at most 255 bytes: a Hindi heading of 120 letters
    // is three times that. Cut whole characters only.
    name = name.left(120);
    if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    // ".png" leaves 251 bytes, so 120 Hindi letters of three bytes each (360) are cut to 83 (249).
    const qsizetype room = 255 - suffix.toUtf8().size();
    while (name.toUtf8().size() > room) {
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    }
    name = name.trimmed();
    if (name.isEmpty()) name = QStringLiteral("Zolvani image");
    return name + suffix;
}

} // namespace share_dialog

using namespace share_dialog;

ShareDialog &ShareDialog::instance()
{
    static ShareDialog *dialog = new ShareDialog();
    return *dialog;
}

ShareDialog *ShareDialog::create(QQmlEngine *, QJSEngine *)
{
    // The QML engine would otherwise own the object it gets here and delete it when the engine
    // goes, while instance() keeps handing out the same pointer.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool ShareDialog::open(ShareContent content)
{
    // With no listener nobody could answer the ticket, so nothing is stored and the caller gets
    // false.
    if (!isSignalConnected(QMetaMethod::fromSignal(&ShareDialog::asked))) return false;
    const int ticket = ++m_lastTicket;
    // Has to come before the move below, which takes the content away.
    QList<ShareAction> rows = actionsFor(content);
    m_open.insert(ticket, {std::move(content), std::move(rows)});
    // Emitted after the insert, so a directly connected handler can already call rows and title.
    emit asked(ticket);
    return true;
}

QVariantList ShareDialog::rows(int ticket) const
{
    QVariantList rows;
    const auto found = m_open.constFind(ticket);
    if (found == m_open.constEnd()) return rows;
    for (const ShareAction action : found->rows)
        rows << QVariantMap{{QStringLiteral("key"), keyOf(action)},
                            {QStringLiteral("label"), labelOf(action)},
                            {QStringLiteral("glyph"), glyphOf(action)}};
    return rows;
}

QString ShareDialog::title(int ticket) const
{
    // An unknown or answered ticket gives a default entry here, and so the title "Share".
    const QString title = m_open.value(ticket).content.title.trimmed();
    return title.isEmpty() ? QStringLiteral("Share") : title;
}

void ShareDialog::choose(int ticket, const QString &key)
{
    const auto found = m_open.find(ticket);
    if (found == m_open.end()) return;
    // Copied because erasing the entry ends the reference. Erasing before the run makes a second
    // choose on the same ticket do nothing, and a key that names no action still uses the ticket
    // up.
    const Asked asked = *found;
    m_open.erase(found);
    const std::optional<ShareAction> action = actionOf(key);
    // Only a row the dialog offered.
    if (action && asked.rows.contains(*action)) run(*action, ticket, asked.content);
}

void ShareDialog::forgetAll()
{
    // Covers both stages, open dialogs and saves that wait for a place; with neither there is
    // nothing to announce.
    if (m_open.isEmpty() && m_saving.isEmpty()) return;
    m_open.clear();
    m_saving.clear();
    emit forgotten();
}

void ShareDialog::run(ShareAction action, int ticket, const ShareContent &content)
{
    QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    // The picture may have gone (a cleared cache) while the dialog was up.
    if (action != ShareAction::copyText && action != ShareAction::email && !readable(content.imagePath)) {
        ToastUtils::showToast(action == ShareAction::copyImage   ? QStringLiteral("Image not copied")
                              : action == ShareAction::saveImage ? QStringLiteral("Image not saved")
                                                                 : QStringLiteral("Image not opened"));
        return;
    }
    // A case that has settled its outcome returns; one that breaks ends at the toast below the
    // switch.
    switch (action) {
    case ShareAction::copyText:
        if (!clipboard) break;
        clipboard->setText(content.text);
        ToastUtils::showToast(QStringLiteral("Copied to clipboard"));
        return;
    case ShareAction::copyImage: {
        if (!clipboard) break;
        const QImage picture(content.imagePath);
        // The check above looks at the file's size and rights, not its contents, so a file that
        // does not decode is caught here.
        if (picture.isNull()) {
            ToastUtils::showToast(QStringLiteral("Image not copied"));
            return;
        }
        clipboard->setImage(picture);
        ToastUtils::showToast(QStringLiteral("Copied to clipboard"));
        return;
    }
    case ShareAction::saveImage: {
        // Stored before the signal, since a handler may answer with saveTo at once. choose has
        // already dropped the ticket from m_open, so this is now its only entry.
        m_saving.insert(ticket, content);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        emit savePlaceRequested(ticket, QUrl::fromLocalFile(folder),
                                QUrl::fromLocalFile(folder + QLatin1Char('/') + suggestedFileName(content)));
        return;
    }
    case ShareAction::openImage: {
        // Made absolute because a file URL has to carry the full path.
        const QUrl file = QUrl::fromLocalFile(QFileInfo(content.imagePath).absoluteFilePath());
        LinkLauncher &launcher = LinkLauncher::instance();
        if (launcher.canLaunch(file) && launcher.launch(file, true)) return;
        break;
    }
    case ShareAction::email: {
        const Mail mail = mailFor(content.text, content.subject);
        LinkLauncher &launcher = LinkLauncher::instance();
        if (!launcher.canLaunch(mail.url) || !launcher.launch(mail.url, true)) break;
        // The mail holds only the start of the text: the rest is a paste away.
        if (mail.cut && clipboard) {
            // Reached only after the launch succeeded, so a failed one leaves the user's clipboard
            // alone.
            clipboard->setText(content.text);
            ToastUtils::showToast(QStringLiteral("The text is too long for an e-mail: it is copied whole, paste it into the mail"));
        }
        return;
    }
    }
    ToastUtils::showToast(noApp);
}

void ShareDialog::saveTo(int ticket, const QUrl &place)
{
    const auto found = m_saving.find(ticket);
    if (found == m_saving.end()) return;
    const ShareContent content = *found;
    m_saving.erase(found);
    // The entry is already gone, so an empty place ends the save without a message and a later
    // answer for this ticket is ignored.
    if (place.isEmpty()) return;
    // A place that is not a local file is passed on as its full URL string.
    const QString target = place.isLocalFile() ? place.toLocalFile() : place.toString();
    ToastUtils::showToast(saveImage(content.imagePath, target) ? QStringLiteral("Image saved")
                                                               : QStringLiteral("Image not saved"));
}

#include "moc_share_dialog.cpp"
