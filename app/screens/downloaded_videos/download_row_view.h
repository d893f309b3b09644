#pragma once

#include "screens/downloaded_videos/cubit/downloads_state.h"

#include <QString>
#include <QVariantMap>

// What one download row shows, decided here so the row only draws it:
// key, kind ("video", "pdf", "ebook"), title, status, tone ("secondary",
// "amber", "red"), icon (a Material Icons name), action ("pause", "resume",
// "retry", "cancel" or ""), actionLabel, showBar and progress (PDF transfer),
// thumbProgress (a video's bar; 0 for none), duration (a ready video's pill),
// uploaded, downloaded (the dates line; empty for none), ready, course,
// banner, initials, coverIndex and coverTitle (an e-book's generated cover).
QVariantMap downloadRowView(const DownloadEntry &entry, bool showCourse);

// Empty below one byte.
QString dlSize(qint64 bytes);
// The local date as "5 Mar".
QString dlDate(qint64 millis);
// The palette index of an e-book's generated cover.
int ebookCoverIndex(const QString &title);

// The storage line: usedText, freeText (empty when 0), showBar, app and
// other (fractions of the disk).
QVariantMap storageLineView(const DownloadsStorage &storage);
