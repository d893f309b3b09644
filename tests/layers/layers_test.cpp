// Reads the layer table of app/LAYERS.md and every include of the App
// library; an include that points up fails unless the table allows it.
#include "support/test_paths.h"
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace layers_test {

// Paths are made relative by cutting this length plus one slash, so it must not end in a slash
// itself.
const QString kAppDir = test_paths::source("/app");

// Folders and files are written relative to app/. A higher number is a higher layer: a file may
// include its own layer and those below. Exceptions name exact file pairs, never whole folders.
struct LayerTable {
    QHash<QString, int> folders;        // folder -> layer
    QSet<QPair<QString, QString>> allowed; // (from file, to file)
};

// An empty heading selects the rows above the first "## " line, because no later heading equals
// it. Column headings stay in the result for the callers to skip; separator rows are dropped only
// when written "|---", without a space.
QStringList tableRows(const QString &text, const QString &heading)
{
    QStringList rows;
    bool inSection = heading.isEmpty();
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## "))) inSection = line.mid(3).trimmed() == heading;
        if (inSection && line.startsWith(QLatin1Char('|')) && !line.startsWith(QLatin1String("|---")))
            rows.append(line);
    }
    return rows;
}

// "| 3 | Theme | utils/theme |" splits into five parts, and the empty outer two are removed,
// leaving three. The last part goes whatever it holds, so a row must end with a bar.
QStringList cells(const QString &row)
{
    QStringList parts = row.split(QLatin1Char('|'));
    parts.removeFirst();
    parts.removeLast();
    for (QString &part : parts) part = part.trimmed();
    return parts;
}

LayerTable readTable()
{
    QFile file(kAppDir + QStringLiteral("/LAYERS.md"));
    // Fatal assertions need a function returning void, so a missing file is recorded here and
    // reading goes on with empty text, which gives an empty table.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "app/LAYERS.md is missing";
    const QString text = QString::fromUtf8(file.readAll());
    // Without any heading indexOf gives -1, and left(-1) returns the whole text.
    const QString layersPart = text.left(text.indexOf(QLatin1String("## ")));
    LayerTable table;
    for (const QString &row : tableRows(layersPart, {})) {
        const QStringList c = cells(row);
        bool isNumber = false;
        const int layer = c.value(0).toInt(&isNumber);
        // The heading row has no number in its first cell and drops out here. The third cell may
        // name several folders, separated by spaces.
        if (!isNumber || c.size() < 3) continue;
        for (const QString &folder : c.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            table.folders.insert(folder, layer);
    }
    for (const QString &row : tableRows(text, QStringLiteral("Allowed upward includes"))) {
        const QStringList c = cells(row);
        if (c.size() < 3 || c.at(0) == QLatin1String("from")) continue;
        EXPECT_FALSE(c.at(2).isEmpty()) << "an allowed include without a reason: " << row.toStdString();
        table.allowed.insert({c.at(0), c.at(1)});
    }
    return table;
}

// The layer of a file: its folder's entry, else the nearest enclosing
// folder's, unless that folder lists subfolders of its own (then a subfolder
// must be listed too); -1 when none.
int layerOf(const LayerTable &table, const QString &file)
{
    // A file directly in app/ gives an empty folder here, which is never a key of the table, so
    // its layer is -1.
    QString folder = file.section(QLatin1Char('/'), 0, -2);
    if (const auto own = table.folders.constFind(folder); own != table.folders.cend()) return *own;
    while (folder.contains(QLatin1Char('/'))) {
        folder = folder.section(QLatin1Char('/'), 0, -2);
        const auto enclosing = table.folders.constFind(folder);
        if (enclosing == table.folders.cend()) continue;
        // The slash keeps a sibling whose name merely begins the same from counting as a
        // subfolder. With "utils" and "utils/theme" listed, "utils/unplaced" gets -1, while
        // "screens/onboarding" inherits from "screens" as long as nothing below "screens" is
        // listed.
        const QString prefix = folder + QLatin1Char('/');
        for (auto it = table.folders.cbegin(); it != table.folders.cend(); ++it)
            if (it.key().startsWith(prefix)) return -1;
        return *enclosing;
    }
    return -1;
}

// Both paths are relative to app/, in the form that the folder table and the allowed pairs use, so
// they can be compared directly.
struct Include {
    QString from;
    QString to;
};

QList<Include> projectIncludes()
{
    // Matches quoted includes only; the multiline option lets the anchor match at the start of
    // each line instead of just the start of the file.
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                                QRegularExpression::MultilineOption);
    // Headers named without their folder (still allowed while every header
    // folder is on the include path) are found by their unique file name.
    QHash<QString, QString> byFileName;
    QDirIterator headers(kAppDir, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (headers.hasNext()) {
        const QString path = headers.next().mid(kAppDir.size() + 1);
        byFileName.insert(path.section(QLatin1Char('/'), -1), path);
    }
    QList<Include> includes;
    QDirIterator files(kAppDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString from = path.mid(kAppDir.size() + 1);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = includeLine.globalMatch(text); match.hasNext();) {
            // A path from app/ wins over a bare file name. The name lookup yields the full
            // relative path, so that layerOf() sees the header's real folder.
            const QString to = match.next().captured(1);
            // Generated headers and headers of other libraries are no layer of this one.
            if (QFile::exists(kAppDir + QLatin1Char('/') + to)) includes.append({from, to});
            else if (byFileName.contains(to)) includes.append({from, byFileName.value(to)});
        }
    }
    return includes;
}

TEST(Layers, EveryFolderHasALayer)
{
    const LayerTable table = readTable();
    ASSERT_FALSE(table.folders.isEmpty());
    QDirIterator files(kAppDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QStringList unplaced;
    while (files.hasNext()) {
        const QString file = files.next().mid(kAppDir.size() + 1);
        // Files directly in app/ belong to no folder and are left out instead of being reported as
        // unplaced.
        if (file.contains(QLatin1Char('/')) && layerOf(table, file) < 0) unplaced << file;
    }
    EXPECT_TRUE(unplaced.isEmpty()) << "add their folders to app/LAYERS.md:\n"
                                    << unplaced.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, NoIncludePointsUp)
{
    const LayerTable table = readTable();
    const QList<Include> includes = projectIncludes();
    // Guards against an empty pass: if paths stopped resolving, there would be no includes to
    // complain about and the test would succeed.
    ASSERT_GT(includes.size(), 100) << "includes are read by their path from app/";
    QStringList upward;
    QSet<QPair<QString, QString>> used;
    for (const Include &include : includes) {
        const int from = layerOf(table, include.from);
        const int to = layerOf(table, include.to);
        // From layer 6 to 3, or 6 to 6, is fine; from 3 to 6 goes on to the exceptions. A file
        // without a layer is passed over on either side, since -1 is never above a valid layer;
        // EveryFolderHasALayer reports those in folders.
        if (from < 0 || to <= from) continue;
        if (table.allowed.contains({include.from, include.to})) {
            used.insert({include.from, include.to});
            continue;
        }
        upward << QStringLiteral("%1 (layer %2) includes %3 (layer %4)")
                      .arg(include.from).arg(from).arg(include.to).arg(to);
    }
    EXPECT_TRUE(upward.isEmpty()) << "an include that points up: declare an interface below, install it in main/\n"
                                  << upward.join(QLatin1Char('\n')).toStdString();
    // A pair counts as used only if it excused an include that really points up, so it also fails
    // here once its two files have moved to layers that need no exception.
    for (const auto &allowed : table.allowed)
        EXPECT_TRUE(used.contains(allowed)) << "no longer needed, remove it from app/LAYERS.md: "
                                            << allowed.first.toStdString() << " -> " << allowed.second.toStdString();
}

TEST(Layers, FoldersSideBySideIncludeNothingOfEachOther)
{
    QFile file(kAppDir + QStringLiteral("/LAYERS.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QPair<QString, QString>> pairs;
    for (const QString &row : tableRows(QString::fromUtf8(file.readAll()), QStringLiteral("Side by side"))) {
        const QStringList c = cells(row);
        if (c.size() < 3 || c.at(0) == QLatin1String("folder")) continue;
        EXPECT_FALSE(c.at(2).isEmpty()) << "a pair without a reason: " << row.toStdString();
        pairs.append({c.at(0), c.at(1)});
    }
    // An empty list would make the check below succeed without comparing anything, for instance
    // after the section's heading was renamed.
    ASSERT_FALSE(pairs.isEmpty());
    const auto inFolder = [](const QString &path, const QString &folder) {
        return path.startsWith(folder + QLatin1Char('/'));
    };
    QStringList crossing;
    // Each pair is tried in both directions, so the order of its two folders in the table does not
    // matter. Files in their subfolders count too.
    for (const Include &include : projectIncludes())
        for (const auto &[a, b] : pairs)
            if ((inFolder(include.from, a) && inFolder(include.to, b))
                || (inFolder(include.from, b) && inFolder(include.to, a)))
                crossing << include.from + QStringLiteral(" includes ") + include.to;
    EXPECT_TRUE(crossing.isEmpty()) << "folders side by side include each other:\n"
                                    << crossing.join(QLatin1Char('\n')).toStdString();
}

TEST(Layers, TheLayerOfAFileIsItsLongestFolder)
{
    LayerTable table;
    // A table built in memory keeps these expectations independent of what LAYERS.md lists.
    table.folders = {{QStringLiteral("utils"), 6}, {QStringLiteral("utils/theme"), 3}, {QStringLiteral("screens"), 6},
                     {QStringLiteral("main"), 7}};
    EXPECT_EQ(layerOf(table, QStringLiteral("utils/theme/app_colors.h")), 3);
    EXPECT_EQ(layerOf(table, QStringLiteral("utils/utils.h")), 6);
    EXPECT_EQ(layerOf(table, QStringLiteral("screens/onboarding/sign_in_steps.h")), 6);
    EXPECT_EQ(layerOf(table, QStringLiteral("utils/unplaced/thing.h")), -1);
    EXPECT_EQ(layerOf(table, QStringLiteral("main/app_entry.h")), 7);
}

// Qt Test's checking macros record a failure with Qt Test's own result
// keeper and return; under GoogleTest nothing reports it, so a test using
// them stops early and still passes. Waits use QTest::qWaitFor with an
// assertion instead.
TEST(TestSources, UseNoQtTestCheckingMacros)
{
    // The open parenthesis is required, so a bare mention of a macro's name passes, while longer
    // forms such as QCOMPARE_EQ( are caught.
    static const QRegularExpression qtCheck(QStringLiteral(R"re(\b(QTRY_\w+|QVERIFY\w*|QCOMPARE\w*)\s*\()re"));
    QStringList users;
    QDirIterator files(test_paths::source("/tests"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // The iterator yields full paths and fileName() returns them unchanged, hence the
        // comparison by ending.
        if (file.fileName().endsWith(QLatin1String("layers_test.cpp")) || !file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        // Only the first match is listed for each file, so another may show up once that one is
        // replaced.
        if (const auto match = qtCheck.match(text); match.hasMatch())
            users << file.fileName() + QStringLiteral(": ") + match.captured(1);
    }
    EXPECT_TRUE(users.isEmpty()) << users.join(QLatin1Char('\n')).toStdString();
}

} // namespace layers_test
