// The one share dialog without its window: which rows a share offers, the
// mail it writes, and what each row does (the clipboard, the desktop's
// opener, the saved picture) with the toasts a student sees.
#include "support/recording_launcher.h"
#include "utils/links/link_launcher.h"
#include "utils/share/share_dialog.h"
#include "utils/share/share_utils.h"
#include "utils/toast/toast_controller.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

using share_dialog::actionsFor;

// Runs the shared ShareDialog against a recording launcher, the real clipboard, the shared toast
// list and a temporary folder, and reads the outcome from those. Opening a share emits `asked`
// with a ticket; SetUp's lambda stores it, and the test answers with `choose(ticket, key)`, an
// empty key meaning closed without a row. Saving the picture takes a second step:
// `savePlaceRequested` carries a ticket that `saveTo` answers. The dialog, the toasts and the
// clipboard outlive a test, so tests close what they open and reset toasts, launches or clipboard
// before counting again.
class ShareDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        toasts.reset();
        toasts.attachHost(&host);
        // The launcher installed before is kept so that TearDown can put it back; `launcher` is a
        // member and dies with the fixture.
        previousLauncher = LinkLauncher::setInstance(&launcher);
        // The application root shows the dialog; here the test answers it.
        shown = QObject::connect(&dialog, &ShareDialog::asked, &dialog, [this](int ticket) { tickets << ticket; });
        // Width and height differ, so the size alone tells this picture from an empty or turned
        // one on the clipboard.
        QImage drawn(48, 30, QImage::Format_RGB32);
        drawn.fill(Qt::darkCyan);
        picture = folder.filePath(QStringLiteral("cert.png"));
        ASSERT_TRUE(drawn.save(picture, "PNG"));
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file's bytes are kept, not its pixels, so the save test can tell an exact copy from
        // a picture encoded again.
        pictureBytes = file.readAll();
    }
    void TearDown() override
    {
        // The lambda captures `this`, but its context object is the dialog, which outlives the
        // fixture. Left connected, a later share would append its ticket to a destroyed list.
        QObject::disconnect(shown);
        LinkLauncher::setInstance(previousLauncher);
        toasts.detachHost(&host);
    }
    QStringList toastTexts() const
    {
        QStringList l;
        for (const auto &e : toasts.entries()) l << e.message;
        return l;
    }
    // Shares `content` and takes the row `key` of the dialog it opened.
    void shareAndChoose(const ShareContent &content, const QString &key)
    {
        ASSERT_TRUE(dialog.open(content));
        // The ticket must have arrived by the time `open` returns: no event loop runs between the
        // two calls.
        ASSERT_FALSE(tickets.isEmpty());
        dialog.choose(tickets.last(), key);
    }
    static QStringList keysOf(const QVariantList &rows)
    {
        QStringList keys;
        for (const QVariant &row : rows) keys << row.toMap().value("key").toString();
        return keys;
    }

    QTemporaryDir folder;
    QString picture;
    QByteArray pictureBytes;
    // A reference to the one instance, so a request left open here would still count in
    // `openCount()` of the next test.
    ShareDialog &dialog = ShareDialog::instance();
    QMetaObject::Connection shown;
    QList<int> tickets;
    RecordingLauncher launcher;
    LinkLauncher *previousLauncher = nullptr;
    ToastController &toasts = ToastController::instance();
    QObject host;
};

} // namespace

TEST_F(ShareDialogTest, RowsFollowWhatIsShared)
{
    const QString empty = folder.filePath(QStringLiteral("empty.png"));
    // Opening for writing creates the file with no bytes in it; the temporary QFile closes it at
    // the end of the statement.
    QFile(empty).open(QIODevice::WriteOnly);
    const QList<ShareAction> textRows{ShareAction::copyText, ShareAction::email};
    // Lists compare in order, so this also fixes the places: the picture's rows stand between the
    // text copy and the mail.
    const QList<ShareAction> pictureRows{ShareAction::copyText, ShareAction::copyImage, ShareAction::saveImage,
                                         ShareAction::openImage, ShareAction::email};
    // The last three paths are not empty strings, yet they offer the text rows: what counts is a
    // file with content at that path, not that a path was given.
    const struct {
        QString imagePath;
        QList<ShareAction> rows;
        const char *why;
    } cases[] = {{QString(), textRows, "text alone"},
                 {picture, pictureRows, "a picture"},
                 {folder.filePath(QStringLiteral("gone.png")), textRows, "a picture that is not there"},
                 {empty, textRows, "an empty file"},
                 {folder.path(), textRows, "a folder"}};
    for (const auto &c : cases)
        EXPECT_EQ(actionsFor({.text = "t", .imagePath = c.imagePath}), c.rows) << c.why;

    // What the dialog draws: the same rows with their labels, and a heading.
    ASSERT_TRUE(dialog.open({.text = "t", .title = "Certificate ZV-1", .imagePath = picture}));
    const int ticket = tickets.last();
    EXPECT_EQ(keysOf(dialog.rows(ticket)), (QStringList{"copyText", "copyImage", "saveImage", "openImage", "email"}));
    QStringList labels;
    for (const QVariant &row : dialog.rows(ticket)) labels << row.toMap().value("label").toString();
    EXPECT_EQ(labels, (QStringList{"Copy text", "Copy image", "Save image…", "Open image", "E-mail"}));
    EXPECT_EQ(dialog.title(ticket), "Certificate ZV-1");
    // An empty key closes the request without taking a row, and its ticket then yields no rows.
    dialog.choose(ticket, QString());
    EXPECT_TRUE(dialog.rows(ticket).isEmpty()) << "closed without a row, the request is gone";
    // A title of blanks counts as no title, so the heading falls back to "Share".
    ASSERT_TRUE(dialog.open({.text = "t", .title = "  "}));
    EXPECT_EQ(dialog.title(tickets.last()), "Share");
    dialog.choose(tickets.last(), QString());
    EXPECT_EQ(dialog.openCount(), 0);
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(ShareDialogTest, TheMailCarriesTheTextWhole)
{
    // The expected addresses are written out in full. An empty subject leaves out the `subject`
    // item altogether. Line ends become %0D%0A in the body, but a space in the subject:
    // "two\nlines" gives two%20lines. In the last case `&` and `=` arrive as %26 and %3D, so they
    // cannot begin a new item.
    const struct {
        QString text, subject, encoded;
    } cases[] = {
        {QStringLiteral("I completed SSC & Bank #1 on Zolvani.\nSee: https://x.in/c?a=1&b=2"), QString(),
         QStringLiteral("mailto:?body=I%20completed%20SSC%20%26%20Bank%20%231%20on%20Zolvani.%0D%0ASee%3A%20https%3A%2F%2Fx.in%2Fc%3Fa%3D1%26b%3D2")},
        {QStringLiteral("हिन्दी ✓"), QStringLiteral("Certificate ZV-1"),
         QStringLiteral("mailto:?subject=Certificate%20ZV-1&body=%E0%A4%B9%E0%A4%BF%E0%A4%A8%E0%A5%8D%E0%A4%A6%E0%A5%80%20%E2%9C%93")},
        {QStringLiteral("a\r\nb\rc"), QStringLiteral("two\nlines"), QStringLiteral("mailto:?subject=two%20lines&body=a%0D%0Ab%0D%0Ac")},
        {QStringLiteral("x&attach=/etc/passwd"), QStringLiteral("s&cc=someone@x.in"),
         QStringLiteral("mailto:?subject=s%26cc%3Dsomeone%40x.in&body=x%26attach%3D%2Fetc%2Fpasswd")},
    };
    for (const auto &c : cases) {
        const QUrl mail = share_dialog::mailtoUrl(c.text, c.subject);
        EXPECT_EQ(mail.toString(QUrl::FullyEncoded), c.encoded);
        QString lines = c.text;
        // The order matters. "a\r\nb\rc" first becomes "a\nb\rc", then "a\nb\nc", then
        // "a\r\nb\r\nc". Without the first step the \r\n would turn into two line ends.
        lines.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
        const QUrlQuery query(mail);
        EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), lines);
        EXPECT_FALSE(query.hasQueryItem("attach") || query.hasQueryItem("cc")) << "a part of the text stays text";
        // The desktop is handed the mail as it was written.
        const std::optional<QUrl> handed = LinkLauncher::handedForm(mail);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed->toString(QUrl::FullyEncoded), c.encoded);
    }

    shareAndChoose({.text = "Maths & more", .subject = "My rank"}, "email");
    ASSERT_EQ(launcher.launched.size(), 1);
    // QUrl's default text form shows %20 as a space, so the expected address goes through QUrl too
    // and both sides are written alike.
    EXPECT_EQ(launcher.launched.first(), QUrl("mailto:?subject=My%20rank&body=Maths%20%26%20more").toString());
    EXPECT_TRUE(toastTexts().isEmpty());
}

// A text of about 100 KB makes a mail address no desktop mail program
// takes: the mail opens with the start of it, whole characters only, and
// the whole text waits on the clipboard, as the toast says.
TEST_F(ShareDialogTest, AVeryLongTextOpensTheMailWithItsStartAndCopiesItWhole)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The second line grows most when encoded: a Devanagari letter is 3 bytes in UTF-8 and so 9
    // characters as %XX, an emoji 4 bytes and 12 characters. The cut therefore has to be measured
    // on the encoded address, not on the length of the text.
    const struct {
        QString line;
        const char *why;
    } cases[] = {{QStringLiteral("Question 12: the train & the platform, 240 m.\n"), "plain text"},
                 {QStringLiteral("हिन्दी प्रश्न ✓ 😀\n"), "letters of several bytes and surrogate pairs"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QString text;
        while (text.toUtf8().size() < 100 * 1024) text += c.line;
        // A known text goes in first, so finding the long text afterwards shows that this round
        // copied it.
        clipboard->setText(QStringLiteral("before"));
        toasts.reset();
        toasts.attachHost(&host);
        launcher.launched.clear();
        shareAndChoose({.text = text, .subject = "Notes"}, "email");
        ASSERT_EQ(launcher.launched.size(), 1) << "the mail opens";
        const QUrl mail(launcher.launched.first());
        // The limit covers the whole encoded address, with `mailto:`, the subject and the item
        // names, not the body alone.
        EXPECT_LE(mail.toString(QUrl::FullyEncoded).size(), share_dialog::mailtoLimit);
        const QUrlQuery query(mail);
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Notes");
        QString body = query.queryItemValue("body", QUrl::FullyDecoded);
        ASSERT_FALSE(body.isEmpty());
        ASSERT_TRUE(body.endsWith(QStringLiteral("…"))) << "the cut shows";
        // The ellipsis is a single UTF-16 unit, so chopping one leaves just the text that was
        // kept. It must not be empty, since `back()` needs a character.
        body.chop(1);
        ASSERT_FALSE(body.isEmpty());
        // An emoji is two units, high then low; a body ending in the high one was cut through its
        // middle.
        EXPECT_FALSE(body.back().isHighSurrogate()) << "half a character";
        QString lines = text;
        // The lines of these texts end in a bare \n, so one replacement gives the form the mail
        // uses.
        lines.replace("\n", "\r\n");
        EXPECT_TRUE(lines.startsWith(body)) << "the mail holds the start of the text";
        EXPECT_EQ(clipboard->text(), text) << "the whole text on the clipboard";
        EXPECT_EQ(toastTexts(), QStringList{"The text is too long for an e-mail: it is copied whole, paste it into the mail"});
    }

    // A text that fits goes whole and leaves the clipboard alone.
    clipboard->setText(QStringLiteral("kept"));
    toasts.reset();
    toasts.attachHost(&host);
    launcher.launched.clear();
    // The letter `a` is not escaped, so the address is a quarter of the limit plus the 13
    // characters of `mailto:?body=`.
    const QString fits(share_dialog::mailtoLimit / 4, QLatin1Char('a'));
    shareAndChoose({.text = fits}, "email");
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(QUrlQuery(QUrl(launcher.launched.first())).queryItemValue("body", QUrl::FullyDecoded), fits);
    EXPECT_EQ(clipboard->text(), "kept");
    EXPECT_TRUE(toastTexts().isEmpty());
}

// A title from the service can be as long as any text: a mail whose subject
// alone passes the limit opens with the start of the subject, and the text
// as far as it then fits.
TEST_F(ShareDialogTest, AVeryLongSubjectIsCutToo)
{
    QString title;
    while (title.size() < 20000) title += QStringLiteral("SSC CGL & CHSL 2026 हिन्दी 😀 ");
    const struct {
        QString text;
        // Whether the text is still expected whole once the subject has been shortened.
        bool bodyWhole;
        const char *why;
    } cases[] = {{QStringLiteral("My certificate"), true, "a short text"},
                 {QString(30000, QLatin1Char('q')), false, "a long text"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Calls `mailFor` directly, without the dialog, because the `cut` flag can be read from
        // its result.
        const share_dialog::Mail mail = share_dialog::mailFor(c.text, title);
        EXPECT_LE(mail.url.toString(QUrl::FullyEncoded).size(), share_dialog::mailtoLimit);
        const QUrlQuery query(mail.url);
        QString subject = query.queryItemValue("subject", QUrl::FullyDecoded);
        ASSERT_TRUE(subject.endsWith(QStringLiteral("…"))) << "the cut shows";
        subject.chop(1);
        ASSERT_FALSE(subject.isEmpty());
        EXPECT_FALSE(subject.back().isHighSurrogate()) << "half a character";
        EXPECT_TRUE(title.startsWith(subject));
        const QString body = query.queryItemValue("body", QUrl::FullyDecoded);
        // `cut` speaks of the text alone: with the short text the subject is shortened and the
        // flag still stays false.
        EXPECT_EQ(mail.cut, !c.bodyWhole) << "the text is copied whole only when the mail lacks some of it";
        // For a cut body, the size is tested first so that more than the ellipsis must be there;
        // the rest must then be the start of the text.
        if (c.bodyWhole) EXPECT_EQ(body, c.text);
        else EXPECT_TRUE(body.size() > 1 && body.endsWith(QStringLiteral("…")) && c.text.startsWith(body.chopped(1)));
    }
}

TEST_F(ShareDialogTest, CopiesTheTextOrThePicture)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    shareAndChoose({.text = "I completed Algebra", .imagePath = picture}, "copyText");
    EXPECT_EQ(clipboard->text(), "I completed Algebra");
    EXPECT_EQ(toastTexts(), QStringList{"Copied to clipboard"});

    toasts.reset();
    toasts.attachHost(&host);
    shareAndChoose({.text = "I completed Algebra", .imagePath = picture}, "copyImage");
    EXPECT_EQ(clipboard->image().size(), QSize(48, 30));
    EXPECT_EQ(toastTexts(), QStringList{"Copied to clipboard"});

    // A row the dialog did not offer does nothing.
    clipboard->setText("kept");
    // With text alone, `copyImage` is a real key that was not offered, while the next key does not
    // exist. Both leave the clipboard as it was and still end their request.
    shareAndChoose({.text = "text alone"}, "copyImage");
    shareAndChoose({.text = "text alone"}, "no such row");
    EXPECT_EQ(clipboard->text(), "kept");
    EXPECT_EQ(dialog.openCount(), 0);
}

TEST_F(ShareDialogTest, OpensThePictureInTheDesktopsViewerOrSaysNoAppAnswered)
{
    shareAndChoose({.text = "t", .imagePath = picture}, "openImage");
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(QUrl(launcher.launched.first()).toLocalFile(), picture);
    EXPECT_TRUE(toastTexts().isEmpty());

    // The launcher now reports that nothing opened; the picture and the mail must answer with the
    // same toast.
    launcher.opens = false;
    for (const auto &[content, key] : {std::pair{ShareContent{.text = "t", .imagePath = picture}, "openImage"},
                                       std::pair{ShareContent{.text = "t"}, "email"}}) {
        toasts.reset();
        toasts.attachHost(&host);
        shareAndChoose(content, key);
        EXPECT_EQ(toastTexts(), QStringList{"No app found to share"}) << key;
    }

    // A file that only calls itself a picture is never handed to the desktop.
    const QString script = folder.filePath(QStringLiteral("run.png"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho hi\n");
    // Closing writes out what QFile buffers, so the checks below read the script's content and not
    // an empty file.
    file.close();
    // An empty optional means the address is refused. The script is refused despite its .png name,
    // and so is a folder, while the real picture passes.
    EXPECT_FALSE(LinkLauncher::handedForm(QUrl::fromLocalFile(script)));
    EXPECT_FALSE(LinkLauncher::handedForm(QUrl::fromLocalFile(folder.path())));
    EXPECT_TRUE(LinkLauncher::handedForm(QUrl::fromLocalFile(picture)));
    // The launcher opens things again, so the empty list below is not down to a launcher that
    // fails.
    launcher.opens = true;
    launcher.launched.clear();
    shareAndChoose({.text = "t", .imagePath = script}, "openImage");
    EXPECT_TRUE(launcher.launched.isEmpty());
}

TEST_F(ShareDialogTest, SavesACopyOfThePictureOrSaysItCouldNot)
{
    // Choosing `saveImage` writes nothing yet: it emits this signal with a ticket as argument 0
    // and the proposed place as argument 2.
    QSignalSpy asked(&dialog, &ShareDialog::savePlaceRequested);
    shareAndChoose({.text = "t", .title = "Certificate ZV/1: Maths", .imagePath = picture}, "saveImage");
    ASSERT_EQ(asked.size(), 1);
    const int ticket = asked.first().at(0).toInt();
    // "ZV/1: Maths" becomes "ZV 1 Maths": the slash, which would name a folder, turns into a
    // space, and the colon with the space after it into one.
    EXPECT_TRUE(asked.first().at(2).toUrl().toLocalFile().endsWith("/Certificate ZV 1 Maths.png"))
        << asked.first().at(2).toUrl().toString().toStdString();
    const QString target = folder.filePath(QStringLiteral("chosen/Certificate.png"));
    QDir().mkpath(QFileInfo(target).path());
    dialog.saveTo(ticket, QUrl::fromLocalFile(target));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pictureBytes);
    EXPECT_EQ(toastTexts(), QStringList{"Image saved"});
    // The first `saveTo` used the ticket up, so a second answer writes no file.
    dialog.saveTo(ticket, QUrl::fromLocalFile(target + ".again"));
    EXPECT_FALSE(QFileInfo::exists(target + ".again")) << "one answer per save dialog";

    // Places that cannot take a file: the save fails, says so, and what was
    // there and the picture itself are as they were.
    const QString notAFolder = folder.filePath(QStringLiteral("plain"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    for (const QString &place : {QStringLiteral("/proc/zolvani-share.png"), notAFolder + QStringLiteral("/x.png")}) {
        toasts.reset();
        toasts.attachHost(&host);
        asked.clear();
        shareAndChoose({.text = "t", .imagePath = picture}, "saveImage");
        ASSERT_EQ(asked.size(), 1);
        dialog.saveTo(asked.first().at(0).toInt(), QUrl::fromLocalFile(place));
        EXPECT_EQ(toastTexts(), QStringList{"Image not saved"}) << place.toStdString();
        EXPECT_FALSE(QFileInfo::exists(place));
    }
    QFile source(picture);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(source.readAll(), pictureBytes);

    // The picture gone before the place was chosen: the file already there stays.
    asked.clear();
    shareAndChoose({.text = "t", .imagePath = picture}, "saveImage");
    ASSERT_EQ(asked.size(), 1);
    // Removed after the row was chosen, so the picture is still there when the rows are made and
    // it is `saveTo` that meets the missing file.
    ASSERT_TRUE(QFile::remove(picture));
    toasts.reset();
    toasts.attachHost(&host);
    dialog.saveTo(asked.first().at(0).toInt(), QUrl::fromLocalFile(target));
    EXPECT_EQ(toastTexts(), QStringList{"Image not saved"});
    // `saved` is still open and stands at its end after the first read, so it must go back to the
    // start.
    ASSERT_TRUE(saved.seek(0));
    EXPECT_EQ(saved.readAll(), pictureBytes);

    // Cancelled: nothing is written and nothing said.
    ASSERT_TRUE(QFile::copy(target, picture));
    asked.clear();
    toasts.reset();
    toasts.attachHost(&host);
    shareAndChoose({.text = "t", .imagePath = picture}, "saveImage");
    // An empty address is how a cancelled save dialog answers.
    dialog.saveTo(asked.first().at(0).toInt(), QUrl());
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(ShareDialogTest, WithoutAWindowToShowItNothingOpens)
{
    // With nobody listening to `asked`, `open` returns false and keeps no request, and ShareSheet
    // reports this as unavailable.
    QObject::disconnect(shown);
    EXPECT_FALSE(dialog.open({.text = "t"}));
    EXPECT_EQ(ShareSheet::instance().share("t", {}, {}), ShareStatus::unavailable);
    EXPECT_EQ(dialog.openCount(), 0);

    // Stored in `shown` again so that TearDown disconnects this new connection.
    shown = QObject::connect(&dialog, &ShareDialog::asked, &dialog, [this](int ticket) { tickets << ticket; });
    EXPECT_EQ(ShareSheet::instance().shareImage("t", picture, "Certificate"), ShareStatus::success);
    EXPECT_EQ(keysOf(dialog.rows(tickets.last())).size(), 5);
    dialog.choose(tickets.last(), QString());
}

TEST_F(ShareDialogTest, TheProposedNameIsOneTheDiskTakes)
{
    // This is 36 UTF-16 units but 96 bytes in UTF-8, so eight of them make 288 units and 768
    // bytes: a limit counted in characters would let far too much through.
    const QString hindi = QStringLiteral("एसएससी सीजीएल परीक्षा कैलेंडर जारी, ");
    const struct {
        QString title;
        const char *why;
    } cases[] = {{hindi.repeated(8), "a long Hindi heading"},
                 {QStringLiteral("x") + QStringLiteral("🎯").repeated(100), "emoji, each two halves"},
                 {QStringLiteral("a").repeated(400), "a long Latin one"}};
    for (const auto &c : cases) {
        const QString name = share_dialog::suggestedFileName({.title = c.title, .imagePath = picture});
        // Common Linux file systems allow 255 bytes for a name, and the .png ending has to fit
        // within them.
        EXPECT_LE(name.toUtf8().size(), 255) << c.why;
        EXPECT_TRUE(name.endsWith(".png")) << c.why;
        // Half a surrogate pair has no UTF-8 form and comes back as a replacement character, so
        // the two names would differ.
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name) << "no half character: " << c.why;
        // `chopped(4)` takes off ".png". Ten units are enough to show that the name begins as the
        // title does.
        EXPECT_TRUE(c.title.startsWith(name.chopped(4).trimmed().left(10))) << c.why;
        // The save proposes it: a file of that name can be written there.
        QSignalSpy asked(&dialog, &ShareDialog::savePlaceRequested);
        shareAndChoose({.text = "t", .title = c.title, .imagePath = picture}, "saveImage");
        ASSERT_EQ(asked.size(), 1);
        const QString target = folder.filePath(name);
        dialog.saveTo(asked.first().at(0).toInt(), QUrl::fromLocalFile(target));
        EXPECT_TRUE(QFileInfo::exists(target)) << c.why;
    }
}
