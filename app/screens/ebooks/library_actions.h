#pragma once

#include "model/learn/library_records.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

// Opening a catalogue item, shared by the library screens, book banners and
// study plans. An e-book is read in the PDF reader; a printed book is not
// opened for reading at all.
namespace library_actions {

// The reader's pdfId of an e-book: "ebook-" and its id.
QString ebookPdfId(const QString &ebookId);

QCoro::Task<> openLibraryItem(QPointer<QObject> context, LibraryItem item);
// Asks for the e-book's access and opens the reader on it; stops when the
// asker went away meanwhile. Never fails: every failure ends in a toast,
// or in nothing when its page was closed.
QCoro::Task<> readEbook(QPointer<QObject> context, LibraryItem item);

} // namespace library_actions
