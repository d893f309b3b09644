/*
 * Edits question HTML as plain text: it finds literal style fragments, reads the number between
 * them and rewrites a declared size only when it is a whole number above 200. The table readers
 * share one search helper, and the table cap builds on the first-table reader, so the width that
 * is measured is the width that is replaced. The editing functions change the caller's string in
 * place and leave it as it was when a fragment they look for is missing.
 */
#include "utils/html/editor_html_rules.h"

#include "core/constants/settings.h"

#include <QUrl>

namespace editor_html {

QString uploadPrefix()
{
    QString folder = Settings::imageUploadFolder();
    while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    // A folder set as "uploads/img/" has become "uploads/img" by now and leaves here as
    // "/uploads/img", ready to follow the host.
    if (!folder.startsWith(QLatin1Char('/'))) folder.prepend(QLatin1Char('/'));
    return QStringLiteral("https://") + QUrl(Settings::apiHostUrl()).host() + folder;
}

namespace {

// The text after the first `from` up to the next `px">`.
std::optional<QString> widthAfter(const QString &text, const QString &from)
{
    const qsizetype start = text.indexOf(from);
    if (start < 0) return std::nullopt;
    const qsizetype begin = start + from.size();
    // The search starts behind the opening fragment, so an earlier `px">` cannot end the piece.
    const qsizetype end = text.indexOf(pxClose, begin);
    if (end < 0) return std::nullopt;
    return text.mid(begin, end - begin);
}

} // namespace

std::optional<QString> firstTableWidth(const QString &text)
{
    if (!text.contains(QStringLiteral("<table")) || !text.contains(QStringLiteral("<tbody>"))) return std::nullopt;
    return widthAfter(text, widthStyle);
}

std::optional<QString> firstClosedWidth(const QString &text) { return widthAfter(text, widthKey); }

void capTableWidth(QString &text, const QString &replacement)
{
    const std::optional<QString> piece = firstTableWidth(text);
    // A piece such as "50%;height:20" is not digits only and ends the rule here.
    const std::optional<qint64> w = piece ? editorWholeNumber(*piece) : std::nullopt;
    if (!w || *w <= 200) return;
    replaceFirst(text, widthStyle + *piece + pxClose, replacement);
}

void smallWordSpans(QString &text)
{
    // The Word sequence contains the 12.0pt span, so it must go first; shrinking that span earlier
    // would keep the sequence from matching.
    text.remove(wordSpans);
    text.replace(span12pt, span11px);
    text.replace(span14px, span11px);
}

void shrinkLargePicture(QString &text, const QString &prefix, const QString &width, const QString &height)
{
    const bool picture = text.contains(QStringLiteral("<img")) && text.contains(QStringLiteral("src="))
                         && (text.contains(QStringLiteral(".png")) || text.contains(QStringLiteral(".jpg"))
                             || text.contains(QStringLiteral(".jpeg")))
                         && !prefix.isEmpty() && text.contains(prefix);
    const qsizetype heightAt = text.indexOf(heightStyle);
    if (!picture || heightAt < 0) return;
    const qsizetype after = heightAt + heightStyle.size();
    const qsizetype widthAt = text.indexOf(widthKey, after);
    if (widthAt < 0) return;
    QString h = text.mid(after, widthAt - after);
    if (const qsizetype cut = h.indexOf(px); cut >= 0) h = h.left(cut);
    QString w = text.mid(widthAt + widthKey.size());
    if (const qsizetype cut = w.indexOf(px); cut >= 0) w = w.left(cut);
    const std::optional<qint64> declared = editorWholeNumber(w);
    // The height must be a whole number too, though the width alone decides whether to shrink.
    if (!declared || *declared <= 200 || !editorWholeNumber(h)) return;
    // With 200 by 150 asked for, "height:300px; width:400px" becomes "height:150px; width:200px".
    replaceFirst(text, widthKey + w + px, widthKey + width + px);
    replaceFirst(text, heightStyle + h, heightStyle + height);
}

} // namespace editor_html
