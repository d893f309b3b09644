// Renders the second kit offscreen in both themes, narrow and wide, to
// <build>/gallery/kit-b-*.png for review.
#include "support/test_paths.h"
#include "support/grabs.h"
#include "kit_b_qml_support.h"

#include "core/router/app_router.h"
#include "utils/theme/app_fonts.h"
#include "utils/theme/theme_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

using namespace kit_b;

namespace {

// The frame of every sheet: a flow of cells, one column when narrow and
// three when wide. %1 is the cells.
const char *const frame = R"qml(
import QtQuick
import Zolvani

Rectangle {
    id: root
    color: AppColors.surface
    readonly property bool wide: width >= 720
    readonly property real cell: wide ? (width - 24 - 24) / 3 : width - 24
    readonly property alias contentHeight: flow.height
    property string banner
    property string portrait
    property string logo
    property string wideBanner
    Flow {
        id: flow
        x: 12; y: 12
        width: root.width - 24
        spacing: 12
%1
    }
}
)qml";

// The week strip counts from the current time (86400000 ms is one day), so its dates and status
// marks change from one day's run to the next, and a pixel comparison with a stored picture would
// not hold. Two of the bars get 1.7 and -0.2 on purpose, values outside 0 to 1.
const char *const rows = R"qml(
        ZvPackageRow { width: root.cell; imageUrl: root.logo; title: "SSC CGL Tier 1 Mock Test Series 2025"; actionLabel: "View tests"
            subtitleSpans: [{text: "42 tests", bold: true}, {text: " · "}, {text: "3 free", color: "#1E9E5A", bold: true}] }
        ZvPackageRow { width: root.cell; imageUrl: root.wideBanner; title: "Railway NTPC"; highlight: true; actionLabel: "Continue"
            subtitleSpans: [{text: "Board package · 120 tests"}]
            extra: Component { ZvProgressBar { width: 160; height: 6; value: 0.62 } } }
        ZvPackageRow { width: root.cell; title: "State PSC prelims"; actionLabel: "Start"; subtitleSpans: [] }
        Column { width: root.cell; spacing: 8
            Text { text: ZvRowsKit.score(12.345) + "  " + ZvRowsKit.score(-3.5) + "  " + ZvRowsKit.group(1234567) + "  " + ZvRowsKit.group(-12345.6)
                   font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary }
            ZvProgressBar { width: parent.width; height: 6; value: 0.35 }
            ZvProgressBar { width: parent.width; height: 8; value: 1.7; color: "#1E9E5A" }
            ZvProgressBar { width: parent.width; height: 4; value: -0.2 } }
        PracticeRow { width: root.cell; glyph: "psychology"; accent: "#F44336"; title: "Daily quiz · 12 March"; meta: "8/10 correct · 4 min"; actionLabel: "ANALYSE" }
        PracticeRow { width: root.cell; glyph: "auto_awesome"; accent: "#7C3AED"; title: "AI test: Percentages"; meta: "Score 42.5"; actionLabel: "ANALYSE" }
        PracticeRow { width: root.cell; glyph: "assignment"; accent: "#4338CA"; title: "SSC CGL full mock 7 with a long name that is cut"; meta: "Rank 1,234 of 56,789"; actionLabel: "ANALYSE" }
        ZvWeekStrip { width: root.cell
            firstDate: new Date(new Date().getTime() - 20 * 86400000)
            selectedDay: new Date(new Date().getTime() - 86400000)
            statusOf: function(d) { return d.getDate() % 3 === 0 ? ZvDayStatus.Done : d.getDate() % 3 === 1 ? ZvDayStatus.Partial : ZvDayStatus.None } }
)qml";

// The parentheses make QML read the braces as an object literal and not as a block of statements.
// fitTitle follows root.wide, so the second card has it on in the narrow shot and off in the wide
// one.
const char *const courses = R"qml(
        CourseGridCard { width: root.cell
            item: ({id: "g1", title: "SSC CGL 2025 Complete Foundation Batch (Hinglish)", banner: root.banner, isLive: true, isCombo: true, isNew: true}) }
        CourseGridCard { width: root.cell; fitTitle: !root.wide
            item: ({id: "g2", title: "Free maths crash course", banner: "", isFree: true, needsEnroll: true}) }
        CourseGridCard { width: root.cell
            item: ({id: "g3", title: "Reasoning old batch", banner: root.banner, isOld: true, owned: true}) }
        EnrolledCourseCard { width: root.cell
            course: ({id: "e1", title: "Polity for SSC and Railway exams", banner: root.banner, daysLeft: 12, progressPercentage: 46, myRating: 4}) }
        EnrolledCourseCard { width: root.cell
            course: ({id: "e2", title: "History", banner: "", isLifetime: true, progressPercentage: 150, hasCertificate: true}) }
        EnrolledCourseCard { width: root.cell
            course: ({id: "e3", title: "English grammar", banner: root.banner, daysLeft: 200, progressPercentage: 0, canClaimCertificate: true}) }
        CourseFolderCard { width: root.cell; folder: ({name: "SSC CGL 2025 batches", thumbnail: root.logo, coursesCount: 6}) }
        CourseFolderCard { width: root.cell; folder: ({name: "", title: "Railway", coursesCount: 1}) }
)qml";

const char *const thumbs = R"qml(
        ZvMentorCard { width: root.cell; name: "Asha Rao"; quote: "Your accuracy in quant went up by 12 %. Keep the same pace for the next two mocks." }
        ZvMentorCard { width: root.cell; name: "Ravi Das"; photoUrl: root.portrait; highlighted: true; quote: "Revise polity before Sunday's mock." }
        ZvMentorCard { width: root.cell; name: "Meena Kumari"; sideLayout: true; quote: "Attempt the sectional tests of English this week." }
        ZvInterviewThumb { width: root.cell; name: "Asha Rao"; result: "AIR 12"; post: "Income Tax Inspector"; examLine: "SSC CGL 2024"; portraitUrl: root.portrait; badge: "\u25B6 12:40" }
        ZvInterviewThumb { width: root.cell; aspectRatio: 740 / 372; name: "Ravi Das"; result: "AIR 7"; post: ""; examLine: "" }
        ZvInterviewThumb { width: root.cell; name: "Meena"; result: "AIR 1"; thumbnailUrl: root.banner; badge: "\u25B6 8:02" }
        ZvFestoraThumb { width: root.cell; year: 2024; city: "Patna"; caption: "Highlights"; hasPlay: true }
        ZvFestoraThumb { width: root.cell; year: 2025; city: "Jaipur" }
        ZvFestoraThumb { width: root.cell; year: 2023; city: "Lucknow"; imageUrl: root.banner; caption: "Felicitation" }
)qml";

// Flow places its children but does not size them, so the pages get a height here. In the narrow
// shot they add up to 430 + 300 + 500 (two views of 250), plus two gaps of 12 and the 24 of
// margin: 1278, within the 1400 that the Account test allows. Side by side the tallest gives 500 +
// 24 = 524, within 700. The second download has no total, and the danger button appears with a
// tap, busy, and with neither.
const char *const account = R"qml(
        AccountPage { width: root.cell; height: 430; title: "Delete account"; subtitle: "This cannot be undone"
            body: Component { Item { Column { x: 16; width: parent.width - 32
                AccountSectionTitle { width: parent.width; title: "Your certificates"; actionLabel: "View all"; hasAction: true }
                AccountSectionTitle { width: parent.width; title: "Before you go" }
                Item { width: 1; height: 8 }
                AccountDangerButton { width: parent.width; label: "Delete my account"; hasTap: true }
                Item { width: 1; height: 10 }
                AccountDangerButton { width: parent.width; label: "Delete my account"; busy: true }
                Item { width: 1; height: 10 }
                AccountDangerButton { width: parent.width; label: "Delete my account" } } } } }
        AccountPage { width: root.cell; height: 300; title: "Certificates"
            body: Component { AccountEmptyState { width: parent.width; message: "No certificates yet. Finish a course to claim one."
                action: Component { ZvSoftButton { width: 140; label: "Try again" } } } } }
        Column { width: root.cell
            DownloadProgressView { width: parent.width; height: 250; received: 524288; total: 1048576; label: "Downloading PDF" }
            DownloadProgressView { width: parent.width; height: 250; received: 0; label: "Downloading PDF" } }
)qml";


// The bool parameter is the theme, true for dark. Each test draws one sheet through shoot() at two
// widths, so four tests in two themes write sixteen pictures.
class KitBGallery : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        AppFonts::load();
        appRouter().resetForTest();
        // The settings object is shared by the whole process, so each test starts by resetting it.
        // The reset comes before the two setters so that it cannot undo what they set.
        ThemeSettings::instance().reset();
        ThemeSettings::instance().setReduceMotion(true); // still frames
        ThemeSettings::instance().setThemeMode(dark() ? ThemeSettings::ThemeMode::Dark : ThemeSettings::ThemeMode::Light);
    }
    void TearDown() override
    {
        ThemeSettings::instance().reset();
        appRouter().resetForTest();
    }
    bool dark() const { return GetParam(); }

    // Renders one sheet at both widths; returns the shots (narrow, wide).
    QList<QImage> shoot(const char *name, const char *cells, int narrowHeight, int wideHeight)
    {
        QList<QImage> shots;
        // arg() puts the cells in place of the frame's %1. The inserted text is not scanned again,
        // so a percent sign in a cell, as in "12 %", stays as it is. The cells hold characters
        // outside ASCII, hence fromUtf8.
        const QByteArray qml = QString::fromUtf8(frame).arg(QString::fromUtf8(cells)).toUtf8();
        // 400 is under the frame's limit of 720 and gives one column of 400 - 24 = 376. At 1100 a
        // cell is (1100 - 48) / 3, about 350.7; three cells and two gaps of 12 fill the Flow's
        // 1076 exactly, so a wider cell or gap would push the third one to the next row.
        for (const auto &[width, height] : {std::pair{400, narrowHeight}, std::pair{1100, wideHeight}}) {
            QmlWindow w(qml, QSize(width, height));
            // shoot() returns a value, so GoogleTest's fatal ASSERT macros cannot be used in it.
            // The failure is recorded by hand and the shots made so far are returned.
            if (!w.root) {
                ADD_FAILURE() << name;
                return shots;
            }
            // The cells bind to these properties, so setting them is what gives the cells their
            // pictures, and it has to come before the wait below. The 400 by 100 banner and the
            // 100 by 100 logo fall on the two sides of the emblem rule tested in ZvPackageEmblem.
            w.root->setProperty("banner", pictureUrl({640, 360}, QColor("#1B3A6B"), QColor("#E8A500")));
            w.root->setProperty("wideBanner", pictureUrl({400, 100}, QColor("#6A1216"), QColor("#FFC450")));
            w.root->setProperty("logo", pictureUrl({100, 100}, QColor("#1E9E5A"), QColor("#FFFFFF")));
            w.root->setProperty("portrait", pictureUrl({160, 235}, QColor("#5B4636"), QColor("#F3EEE4")));
            // Pictures decode off the UI thread: wait until none is loading.
            waitFor([&] {
                for (QQuickItem *item : w.window->contentItem()->findChildren<QQuickItem *>())
                    if (item->inherits("CachedNetworkImage") && item->property("status").toInt() == 1) return false;
                return true;
            });
            settle(12);
            // Adds the 12 above the Flow and 12 below it, so a Flow of 1000 gives 1024. It is read
            // after settling because the Flow's height follows its cells.
            const int used = int(w.root->property("contentHeight").toDouble()) + 24;
            EXPECT_LE(used, height) << name << " at " << width << ": the window cuts the content";
            // The check above does not stop the test, so the min keeps the crop inside the window
            // when the content is too tall. The point (4, 4) read below lies in the 12 pixel
            // margin, where no cell is placed.
            QImage shot = w.window->grabWindow().copy(0, 0, width, std::min(used, height));
            // For example kit-b-rows-400-light: width and theme in the name keep the four shots of
            // a sheet from overwriting one another.
            const QString file = QStringLiteral("kit-b-%1-%2%3").arg(QLatin1String(name)).arg(width).arg(dark() ? "-dark" : "-light");
            EXPECT_TRUE(test_grabs::save(shot, QStringLiteral("gallery"), file));
            // The page colour shows at the left edge.
            EXPECT_EQ(QColor(shot.pixel(4, 4)).rgb(), dark() ? QColor("#1C1C1F").rgb() : QColor("#FFFFFF").rgb()) << file.toStdString();
            shots << shot;
        }
        return shots;
    }
};

} // namespace

// The two numbers are upper limits for the narrow and the wide window; the picture itself is cut
// to the content. Raise them when added cells make the check in shoot() fail.
TEST_P(KitBGallery, Rows) { shoot("rows", rows, 1400, 700); }

TEST_P(KitBGallery, Courses) { shoot("courses", courses, 3400, 1300); }

TEST_P(KitBGallery, Thumbnails) { shoot("thumbs", thumbs, 2200, 900); }

TEST_P(KitBGallery, Account) { shoot("account", account, 1400, 700); }

INSTANTIATE_TEST_SUITE_P(Themes, KitBGallery, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Dark" : "Light"; });
