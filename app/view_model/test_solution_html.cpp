#include "view_model/test_solution_html.h"

#include "core/constants/settings.h"
#include "utils/html/editor_html_fragments.h"
#include "utils/logging/logging_manager.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace test_solution_html {

namespace solution_literal {
const QString table = QStringLiteral("<table");
const QString tbody = QStringLiteral("<tbody>");
const QString fontSize12pt = QStringLiteral("style=\"font-size:12pt\"");
} // namespace solution_literal

namespace sl = solution_literal;
namespace eh = editor_html;

namespace solution_html_detail {

// A whole number as a strict integer parse reads it; anything else is none.
std::optional<qint64> wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\s*[+-]?[0-9]{1,12}\\s*$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    return text.trimmed().toLongLong();
}

bool hasPicture(const QString &text)
{
    return text.contains(QStringLiteral(".png")) || text.contains(QStringLiteral(".jpg"))
        || text.contains(QStringLiteral(".jpeg"));
}

// The text between the first `style="width:` and the next `px">`; none when
// either is missing.
std::optional<QString> tableWidthPiece(const QString &text)
{
    const qsizetype start = text.indexOf(eh::widthStyle);
    if (start < 0) return std::nullopt;
    const qsizetype from = start + eh::widthStyle.size();
    const qsizetype end = text.indexOf(eh::pxClose, from);
    if (end < 0) return std::nullopt;
    return text.mid(from, end - from);
}

// A declared table width above 200 px: the first `style="width:W px">`
// becomes `replacement`.
void capTableWidth(QString &text, const QString &replacement)
{
    if (!text.contains(sl::table) || !text.contains(sl::tbody) || !text.contains(eh::widthStyle)) return;
    const std::optional<QString> piece = tableWidthPiece(text);
    if (!piece) return;
    const std::optional<qint64> w = wholeNumber(*piece);
    if (!w || *w <= 200) return;
    eh::replaceFirst(text, eh::widthStyle + *piece + eh::pxClose, replacement);
}

struct PictureSize {
    QString height;
    QString width;
};

// H and W of the first picture after `style="height:`: H up to the first
// "px" of the piece before `width:`, W up to the first "px" after it.
std::optional<PictureSize> pictureSize(const QString &text)
{
    const QStringList pieces = text.split(eh::heightStyle);
    if (pieces.size() < 2) return std::nullopt;
    const QStringList parts = pieces.at(1).split(eh::widthKey);
    if (parts.size() < 2) return std::nullopt;
    const qsizetype hEnd = parts.at(0).indexOf(eh::px);
    const qsizetype wEnd = parts.at(1).indexOf(eh::px);
    if (hEnd < 0 || wEnd < 0) return std::nullopt;
    return PictureSize{parts.at(0).left(hEnd), parts.at(1).left(wEnd)};
}

// A large picture from the content server: its width becomes `newWidth`
// and its height `newHeight`. `gate` is the key the text must contain
// besides the picture markers.
void shrinkPicture(QString &text, const QString &prefix, const QString &gate, const QString &newWidth,
                   const QString &newHeight)
{
    if (!text.contains(QStringLiteral("<img")) || !text.contains(QStringLiteral("src=")) || !text.contains(gate)
        || !hasPicture(text) || prefix.isEmpty() || !text.contains(prefix))
        return;
    const std::optional<PictureSize> size = pictureSize(text);
    if (!size) return;
    const std::optional<qint64> w = wholeNumber(size->width);
    if (!w || *w <= 200) return;
    eh::replaceFirst(text, eh::widthKey + size->width + eh::px, eh::widthStyle + newWidth + eh::px);
    eh::replaceFirst(text, eh::heightStyle + size->height, eh::heightStyle + newHeight);
}

} // namespace solution_html_detail

namespace shd = solution_html_detail;

QString pickLanguage(const QString &english, const QString &hindi, const QString &language, bool examLayout)
{
    if (examLayout && language == QLatin1String("EN & HI")) return english + joinedBreak + hindi;
    return language == QLatin1String("EN") ? english : hindi;
}

QString uploadPrefix()
{
    QString folder = Settings::imageUploadFolder();
    while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    if (!folder.startsWith(QLatin1Char('/'))) folder.prepend(QLatin1Char('/'));
    return QStringLiteral("https://") + QUrl(Settings::apiHostUrl()).host() + folder;
}

QString buildQuestion(const QString &picked, const QString &prefix, const QString &styleBlock)
{
    QString text = eh::withoutEditorColours(picked);
    if (!text.contains(sl::table)) return text;
    shd::capTableWidth(text, QStringLiteral(">"));
    shd::shrinkPicture(text, prefix, eh::widthKey, QStringLiteral("200"), QStringLiteral("120"));
    text.remove(eh::wordSpans);
    text.replace(eh::span12pt, eh::span11px);
    text.replace(eh::span14px, eh::span11px);
    text.append(styleBlock);
    text.remove(eh::tripleQuote);
    text.remove(eh::square300);
    LoggingManager::logDebug(QStringLiteral("getQuestion QUESTION html = ") + text);
    return text;
}

QString buildComprehensive(const QString &picked, const QString &prefix)
{
    QString text = eh::withoutEditorColours(picked);
    shd::capTableWidth(text, eh::widthStyle + QStringLiteral("270") + eh::pxClose);
    shd::shrinkPicture(text, prefix, eh::widthKey, QStringLiteral("350"), QStringLiteral("181.8181818181818"));
    text.remove(eh::tripleQuote);
    return text;
}

QString buildSolution(const QString &picked, const QString &prefix, const QString &styleBlock)
{
    QString text = eh::withoutEditorColours(picked);
    if (!text.contains(sl::table)) return text;
    if (text.contains(sl::tbody) && text.contains(eh::widthStyle)) {
        const std::optional<QString> piece = shd::tableWidthPiece(text);
        const qint64 w = piece ? shd::wholeNumber(*piece).value_or(200) : 200;
        if (w > 200) eh::replaceFirst(text, eh::widthStyle + *piece + eh::pxClose,
                                  eh::widthStyle + QStringLiteral("360.0") + eh::pxClose);
    } else if (text.contains(eh::pxClose)) {
        QString piece = QStringLiteral("300");
        qint64 w = 300;
        const qsizetype start = text.indexOf(eh::widthKey);
        if (start >= 0) {
            const qsizetype from = start + eh::widthKey.size();
            const qsizetype end = text.indexOf(eh::pxClose, from);
            if (end >= 0) {
                if (const std::optional<qint64> read = shd::wholeNumber(text.mid(from, end - from))) {
                    piece = text.mid(from, end - from);
                    w = *read;
                }
            }
        }
        if (w > 290) text.replace(eh::widthKey + piece + eh::pxClose, eh::widthKey + QStringLiteral("360.0") + eh::pxClose);
    }
    shd::shrinkPicture(text, prefix, eh::heightStyle, QStringLiteral("200"), QStringLiteral("120"));
    text.remove(eh::wordSpans);
    text.remove(eh::span12pt);
    text.remove(eh::span14px);
    text.remove(sl::fontSize12pt);
    text.replace(QStringLiteral("%\""), QStringLiteral("\""));
    QString document = QStringLiteral(
                           "<!DOCTYPE html><html><head>"
                           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">"
                           "<style>body { font-size: 180%; word-wrap: break-word; overflow-wrap: break-word; }</style>"
                           "</head><body><div>")
        + text + styleBlock + QStringLiteral("</div></body></html>");
    document.remove(eh::tripleQuote);
    return document;
}

QString buildOption(const QString &picked, bool examLayout)
{
    if (examLayout && picked == joinedBreak) return QString();
    return HtmlQuestionContentView::stripImageWidth(eh::withoutEditorColours(picked));
}

} // namespace test_solution_html
