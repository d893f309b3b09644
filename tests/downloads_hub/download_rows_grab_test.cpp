// The download rows drawn offscreen in every state a class video, a PDF and
// an e-book can be in, light and dark, at three widths.
#include "../design/qml_support.h"
#include "screens/downloaded_videos/cubit/download_rows_model.h"
#include "screens/downloaded_videos/download_row_view.h"
#include "support/grabs.h"
#include "utils/theme/theme_settings.h"

#include <QPointer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace download_rows_grab_test {

// Typed as qint64 so that sizes built from it are worked out in 64 bits: 40 * MiB is 41,943,040.
constexpr qint64 MiB = 1024 * 1024;

// The key is made from the status and the legacy flag alone, never from the progress. Two calls
// for the same status at 0.42 and 0.57 therefore describe one download at two moments, while a
// failed class and a failed legacy class get keys ending in -0 and -1 and can stand in one list.
DownloadEntry videoIn(HlsTaskStatus status, double progress, bool legacy = false)
{
    DownloadEntry entry;
    entry.key = QStringLiteral("video-%1-%2").arg(int(status)).arg(legacy);
    entry.title = QStringLiteral("Divisibility rules, part %1").arg(int(status) + 1);
    entry.course = QStringLiteral("SSC Foundation 2026");
    entry.sizeBytes = 40 * MiB;
    entry.uploadedAtMillis = 1765000000000;
    entry.downloadedAtMillis = 1765900000000;
    HlsDownloadTaskTileData task;
    task.contentId = entry.key;
    task.className = entry.title;
    task.status = status;
    task.progress = progress;
    task.isLegacy = legacy;
    task.totalBytes = entry.sizeBytes;
    // The cast drops any fraction of a byte. At 0.375 the product is 15,728,640 bytes, exactly 15
    // MiB of the 40.
    task.bytesDownloaded = qint64(progress * entry.sizeBytes);
    // 1 h 2 min 5 s in milliseconds, so the duration has an hours part to draw.
    task.durationMs = 3725000;
    // Speed and time left are filled in for a running transfer only; in the other states the task
    // keeps its defaults.
    if (status == HlsTaskStatus::downloading) {
        task.networkSpeedAsString = QStringLiteral("1.2 MB/s");
        task.timeRemainingAsString = QStringLiteral("2 min");
    }
    entry.video = task;
    return entry;
}

// The kind goes into the key as well as the title, so a completed PDF and a completed e-book can
// be listed together without sharing a key. The record repeats the entry's key, and a caller that
// changes one has to change both.
DownloadEntry pdfIn(PdfDownloadStatus status, RevisionKind kind = RevisionKind::pdf, QString reason = {})
{
    DownloadEntry entry;
    entry.key = QStringLiteral("id:pdf-%1-%2").arg(int(status)).arg(int(kind));
    entry.kind = kind;
    entry.title = kind == RevisionKind::ebook ? QStringLiteral("Quantitative Aptitude") : QStringLiteral("Number system sheet");
    entry.course = QStringLiteral("SSC Foundation 2026");
    PdfDownloadTileData record;
    record.key = entry.key;
    record.title = entry.title;
    record.status = status;
    // A finished file has its whole 2 MiB. Every other status, missing and failed included, stands
    // at 512 KiB of 2 MiB, a quarter of the way.
    record.sizeBytes = status == PdfDownloadStatus::completed ? 2 * MiB : 512 * 1024;
    record.totalBytes = 2 * MiB;
    record.failureReason = reason;
    entry.sizeBytes = record.sizeBytes;
    entry.downloadedAtMillis = 1765900000000;
    entry.pdf = record;
    return entry;
}

} // namespace download_rows_grab_test

TEST(DownloadRowsGrab, EveryStateDrawsItsStatusActionAndThumbnail)
{
    using namespace download_rows_grab_test;
    // The order matters: the checks below pick entries by position. 1 is the running video, 2 the
    // paused one, 4 the failed one, 5 the failed legacy one, 8 the running PDF and 12 the
    // completed PDF. Add new states at the end, or renumber the checks.
    const QList<DownloadEntry> entries{
        videoIn(HlsTaskStatus::queued, 0),          videoIn(HlsTaskStatus::downloading, 0.42),
        videoIn(HlsTaskStatus::paused, 0.375),      videoIn(HlsTaskStatus::securing, 0.8),
        videoIn(HlsTaskStatus::failed, 0.1),        videoIn(HlsTaskStatus::failed, 0, true),
        videoIn(HlsTaskStatus::needsSpace, 0.5),    videoIn(HlsTaskStatus::completed, 1),
        pdfIn(PdfDownloadStatus::downloading),      pdfIn(PdfDownloadStatus::paused),
        pdfIn(PdfDownloadStatus::failed, RevisionKind::pdf, QStringLiteral("This PDF is no longer available")),
        pdfIn(PdfDownloadStatus::missing),          pdfIn(PdfDownloadStatus::completed),
        pdfIn(PdfDownloadStatus::completed, RevisionKind::ebook),
    };
    QVariantList rows;
    for (const DownloadEntry &entry : entries) rows.append(downloadRowView(entry, false));

    // The rows start empty and are set from C++ once the root exists; the Repeater then makes one
    // delegate for each. The column starts at 18 and is 36 narrower than the root, which leaves
    // equal margins: 364 wide in a window of 400.
    QmlWindow w(QByteArray("import QtQuick\nimport Zolvani\nRectangle { color: AppColors.surface\n"
                           "  property var rows: []\n"
                           "  Column { id: list; x: 18; width: parent.width - 36\n"
                           "    Repeater { model: rows; delegate: DownloadEntryRow { required property var modelData; "
                           "width: list.width; row: modelData } } } }"),
                QSize(400, 1500));
    ASSERT_TRUE(w.root);
    w.root->setProperty("rows", rows);
    qml_scene::settle();

    // Gives an empty string both when the row has no quick action and when it has a hidden one, so
    // comparing with "" accepts either. A row that is missing altogether is reported by the
    // expectation inside, and does not pass for a row without an action.
    const auto actionOf = [&](const QString &key) {
        QQuickItem *row = w.items("downloadRow_" + key).value(0);
        EXPECT_TRUE(row) << key.toStdString();
        QQuickItem *action = row ? row->findChild<QQuickItem *>("rowQuickAction") : nullptr;
        return action && action->isVisible() ? action->property("semanticLabel").toString() : QString();
    };
    EXPECT_EQ(actionOf(entries.at(1).key), "Pause");
    EXPECT_EQ(actionOf(entries.at(2).key), "Resume");
    EXPECT_EQ(actionOf(entries.at(4).key), "Retry");
    EXPECT_EQ(actionOf(entries.at(5).key), ""); // a legacy download cannot be fetched again
    EXPECT_EQ(actionOf(entries.at(8).key), "Cancel");
    EXPECT_EQ(actionOf(entries.at(12).key), "");
    QQuickItem *downloadingPdf = w.items("downloadRow_" + entries.at(8).key).value(0);
    EXPECT_TRUE(downloadingPdf->findChild<QQuickItem *>("rowProgressBar")->isVisible());
    // The text comes from the sizes pdfIn gives an unfinished file: 512 * 1024 bytes had, out of 2
    // * MiB.
    EXPECT_EQ(downloadingPdf->findChild<QQuickItem *>("rowStatus")->property("text").toString(), "512 KB of 2.0 MB");

    // Three widths in two themes make six pictures, named like rows_400_light and rows_1300_dark.
    for (const int width : {400, 800, 1300}) {
        w.window->resize(width, 1500);
        // The root item is given the new width as well as the window, because the column's width
        // is bound to the root's.
        qobject_cast<QQuickItem *>(w.root)->setWidth(width);
        for (const bool dark : {false, true}) {
            ThemeSettings::instance().setThemeMode(dark ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
            qml_scene::settle();
            EXPECT_TRUE(test_grabs::save(w.window->grabWindow(), "downloads_hub",
                                         QStringLiteral("rows_%1_%2").arg(width).arg(dark ? "dark" : "light")));
        }
    }
    // The theme belongs to a shared instance and the last turn of the loop leaves it dark, so it
    // is put back for whatever runs next in the same process.
    ThemeSettings::instance().setThemeMode(ThemeSettings::ThemeMode::Light);
}

// A running download changes its row's texts every second: the rows and
// groups shown stay the same items, so the keyboard's focus stays where the
// student left it, and only a change of what is listed remakes them.
TEST(DownloadRowsGrab, ChangingTextsKeepTheItemsAndTheKeyboardFocus)
{
    using namespace download_rows_grab_test;
    // Both rows keep their keys whatever the progress, so two lists made here differ only in what
    // the running row says.
    const auto rowsAt = [](double progress) {
        QList<DownloadLine> lines;
        for (const DownloadEntry &entry : {videoIn(HlsTaskStatus::downloading, progress), videoIn(HlsTaskStatus::completed, 1)})
            lines.append(DownloadLine{entry.key, {}, entry, false, {}});
        return lines;
    };
    // A group line carries its values in the map and has no entry, the reverse of a download's
    // line. Only the first group's text varies; "Banking" is the same before and after.
    const auto groupsOf = [](const QString &meta) {
        const auto group = [](const QString &course, const QString &text) {
            return DownloadLine{"group/" + course,
                                {{"key", "group/" + course}, {"group", true}, {"course", course}, {"meta", text}},
                                std::nullopt,
                                false,
                                {}};
        };
        return QList<DownloadLine>{group("SSC Foundation 2026", meta), group("Banking", "1 video")};
    };
    // `item` is the row or group that gets the focus and `focused` a control inside it, with an
    // empty name meaning the item itself. `text` names the item whose texts change, and
    // `textAfter` is what must be found among them afterwards.
    struct Case {
        const char *name;
        QVariantMap page;
        QList<DownloadLine> before, after;
        QString item, focused, text, textAfter;
    };
    const QString running = videoIn(HlsTaskStatus::downloading, 0).key;
    const QString done = videoIn(HlsTaskStatus::completed, 1).key;
    // In both cases the focus sits on a neighbour of the item that changes: on the finished row
    // while the running one goes from 42% to 57%, and on Banking while the other group grows.
    // Remaking the whole list would lose it.
    const QList<Case> cases{
        {"rows", {{"open", true}}, rowsAt(0.42), rowsAt(0.57), "downloadRow_" + done, "rowMore", "downloadRow_" + running,
         "57%"},
        {"groups", {{"open", false}}, groupsOf("2 videos · 10.0 MB"), groupsOf("2 videos · 12.0 MB"), "courseGroup_Banking",
         "", "courseGroup_SSC Foundation 2026", "12.0 MB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DownloadRowsModel lines; // outlives the window that shows it
        QmlWindow w(QByteArray("import QtQuick\nimport Zolvani\nDownloadsCourseTab { }"), QSize(400, 900));
        ASSERT_TRUE(w.root);
        w.root->setProperty("page", c.page);
        // The page gets a pointer to the model, so each later setLines reaches it without the
        // property being set again.
        w.root->setProperty("rows", QVariant::fromValue(&lines));
        lines.setLines(c.before);
        qml_scene::settle();
        QQuickItem *holder = w.items(c.item).value(0);
        ASSERT_TRUE(holder);
        // A QPointer turns null when its item is destroyed. That is how the check after the second
        // setLines tells an item that was kept from one remade under the same name.
        QPointer<QQuickItem> target = c.focused.isEmpty() ? holder : holder->findChild<QQuickItem *>(c.focused);
        ASSERT_TRUE(target);
        target->forceActiveFocus(Qt::TabFocusReason);
        // Makes sure the focus was really there beforehand, so that a failure further down can be
        // put down to the change of lines.
        ASSERT_TRUE(target->hasActiveFocus());

        lines.setLines(c.after);
        qml_scene::settle();
        ASSERT_TRUE(target);
        EXPECT_TRUE(target->hasActiveFocus());
        // The changed texts are shown.
        QQuickItem *changed = w.items(c.text).value(0);
        ASSERT_TRUE(changed);
        QStringList texts;
        // A std::function, since a lambda held by auto cannot call itself by name here. It walks
        // the visual children and gathers the text of every Text item, so the check does not
        // depend on which label holds the new value.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->inherits("QQuickText")) texts << item->property("text").toString();
            for (QQuickItem *child : item->childItems()) collect(child);
        };
        collect(changed);
        EXPECT_TRUE(texts.join('\n').contains(c.textAfter)) << texts.join(" | ").toStdString();
    }
}

// A keyboard student on a running download's quick action: it sits between
// the row's other controls in Tab order, follows the download from Pause to
// Resume as the same control, and when the download finishes and the action
// goes, the keys stay in the row on a control that shows its focus.
TEST(DownloadRowsGrab, AQuickActionThatComesAndGoesWhileShownKeepsTheKeysInItsRow)
{
    using namespace download_rows_grab_test;
    const QString key = videoIn(HlsTaskStatus::downloading, 0).key;
    // The entry is always built as downloading and its status changed afterwards. Building it with
    // the wanted status would change the key and the title too, and the model would see another
    // download instead of the same one moving on.
    const auto lineIn = [&](HlsTaskStatus status, double progress) {
        DownloadEntry entry = videoIn(HlsTaskStatus::downloading, progress);
        entry.video->status = status;
        return QList<DownloadLine>{DownloadLine{entry.key, {}, entry, false, {}}};
    };
    DownloadRowsModel lines; // outlives the window that shows it
    QmlWindow w(QByteArray("import QtQuick\nimport Zolvani\nDownloadsCourseTab { }"), QSize(400, 900));
    ASSERT_TRUE(w.root);
    w.root->setProperty("page", QVariantMap{{"open", true}});
    w.root->setProperty("rows", QVariant::fromValue(&lines));
    lines.setLines(lineIn(HlsTaskStatus::completed, 1));
    qml_scene::settle();
    QQuickItem *row = w.items("downloadRow_" + key).value(0);
    ASSERT_TRUE(row);
    QPointer<QQuickItem> more = row->findChild<QQuickItem *>("rowMore");
    ASSERT_TRUE(more);
    // A completed download has no quick action object at all, not just a hidden one, so the one
    // found after the next change must have been made while the row was shown.
    EXPECT_FALSE(row->findChild<QQuickItem *>("rowQuickAction"));

    // The download is started again: its Pause comes in before "More options".
    lines.setLines(lineIn(HlsTaskStatus::downloading, 0.4));
    qml_scene::settle();
    QPointer<QQuickItem> action = row->findChild<QQuickItem *>("rowQuickAction");
    ASSERT_TRUE(action);
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(action->property("semanticLabel").toString(), "Pause");
    more->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(w.window.get(), Qt::Key_Backtab);
    qml_scene::settle();
    EXPECT_TRUE(action->hasActiveFocus()) << "Shift+Tab from More options reaches the quick action";
    QTest::keyClick(w.window.get(), Qt::Key_Tab);
    qml_scene::settle();
    EXPECT_TRUE(more->hasActiveFocus()) << "and Tab goes on to More options";

    // Paused from the menu while the action has the keys: the same control, now Resume.
    action->forceActiveFocus(Qt::TabFocusReason);
    lines.setLines(lineIn(HlsTaskStatus::paused, 0.4));
    qml_scene::settle();
    // The pointer was taken while the label was Pause. Had the button been remade for Resume, it
    // would be null here.
    ASSERT_TRUE(action);
    EXPECT_TRUE(action->hasActiveFocus());
    EXPECT_EQ(action->property("semanticLabel").toString(), "Resume");

    // It finishes: the action goes and "More options" takes the keys, so a
    // focus ring still shows where the student is.
    lines.setLines(lineIn(HlsTaskStatus::completed, 1));
    qml_scene::settle();
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->hasActiveFocus()) << "the keys went to "
                                        << (w.window->activeFocusItem()
                                                ? w.window->activeFocusItem()->metaObject()->className()
                                                : "nothing");
    // QML may add a suffix to the class name of a type it defines, so the ring is known by how its
    // class name begins. A ring that exists but is hidden does not count.
    bool ring = false;
    for (QQuickItem *child : more->childItems())
        ring = ring || (QByteArray(child->metaObject()->className()).startsWith("ZvFocusRing") && child->isVisible());
    EXPECT_TRUE(ring) << "More options shows that it has the keys";
}

// The E-books page makes each line straight as its row: Tab and Shift+Tab
// walk the rows top to bottom through each one's quick action, where it has
// one, and its More options; a search that leaves one row out and is cleared
// again keeps the keys where they were.
TEST(DownloadRowsGrab, TabWalksTheEbookRowsWithAndWithoutQuickActionsInOrder)
{
    using namespace download_rows_grab_test;
    QList<DownloadEntry> books;
    // Running and failed books have a quick action and completed ones have none, so the four rows
    // alternate between two stops and one.
    for (const PdfDownloadStatus status : {PdfDownloadStatus::downloading, PdfDownloadStatus::completed,
                                           PdfDownloadStatus::failed, PdfDownloadStatus::completed}) {
        DownloadEntry entry = pdfIn(status, RevisionKind::ebook);
        // pdfIn would give both completed books the same key. Numbering by the list's size before
        // the append yields id:ebook-0 to id:ebook-3, set on the entry and its record alike.
        entry.key = entry.pdf->key = QStringLiteral("id:ebook-%1").arg(books.size());
        books.append(entry);
    }
    const auto linesOf = [](const QList<DownloadEntry> &entries) {
        QList<DownloadLine> lines;
        for (const DownloadEntry &entry : entries) lines.append(DownloadLine{entry.key, {}, entry, false, {}});
        return lines;
    };
    DownloadRowsModel lines; // outlives the window that shows it
    QmlWindow w(QByteArray("import QtQuick\nimport Zolvani\nDownloadsCourseTab { grouped: false }"), QSize(400, 900));
    ASSERT_TRUE(w.root);
    w.root->setProperty("page", QVariantMap{{"summary", "4 ebooks"}});
    w.root->setProperty("rows", QVariant::fromValue(&lines));
    lines.setLines(linesOf(books));
    qml_scene::settle();

    // Names the focus as row/control. It climbs from the focused item to the top and cuts the 12
    // characters of "downloadRow_", so "downloadRow_id:ebook-0" gives "id:ebook-0". Outside any
    // row the part before the slash is empty.
    const auto where = [&]() -> QString {
        QQuickItem *focused = w.window->activeFocusItem();
        if (!focused) return "nothing";
        QString row;
        for (QQuickItem *up = focused; up; up = up->parentItem())
            if (up->objectName().startsWith("downloadRow_")) row = up->objectName().mid(12);
        return row + "/" + focused->objectName();
    };
    QQuickItem *first = w.items("downloadRow_id:ebook-0").value(0);
    ASSERT_TRUE(first);
    QQuickItem *start = first->findChild<QQuickItem *>("rowQuickAction");
    ASSERT_TRUE(start);
    start->forceActiveFocus(Qt::TabFocusReason);
    QStringList walked{where()};
    // The rows hold 2 + 1 + 2 + 1 = 6 stops. The first is noted before the loop, which leaves five
    // key presses.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(w.window.get(), Qt::Key_Tab);
        qml_scene::settle(2);
        walked << where();
    }
    EXPECT_EQ(walked, QStringList({"id:ebook-0/rowQuickAction", "id:ebook-0/rowMore", "id:ebook-1/rowMore",
                                   "id:ebook-2/rowQuickAction", "id:ebook-2/rowMore", "id:ebook-3/rowMore"}));
    QStringList back{where()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(w.window.get(), Qt::Key_Backtab);
        qml_scene::settle(2);
        back << where();
    }
    // The way back begins on the last stop; reversed, it must equal the way down stop for stop.
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, walked);

    // A search leaves the first book out and is cleared: the keys stay on the row.
    QPointer<QQuickItem> kept = w.items("downloadRow_id:ebook-2").value(0)->findChild<QQuickItem *>("rowMore");
    kept->forceActiveFocus(Qt::TabFocusReason);
    lines.setLines(linesOf(books.mid(1)));
    qml_scene::settle();
    lines.setLines(linesOf(books));
    qml_scene::settle();
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->hasActiveFocus()) << where().toStdString();
}
