/*
 * Turns the route's book, held in a QVariant as a shared pointer or a plain LibraryItem, into the
 * sample's address and title for a PDF reader.
 */
#include "screens/sample_viewer/sample_viewer_book.h"

#include "model/learn/library_records.h"

#include <memory>

void SampleViewerBook::setBook(const QVariant &book)
{
    m_book = book;
    LibraryItem item;
    if (book.canConvert<std::shared_ptr<const LibraryItem>>()) {
        // A null pointer leaves the default item, so the address becomes empty.
        if (const auto shared = book.value<std::shared_ptr<const LibraryItem>>()) item = *shared;
    } else if (book.canConvert<LibraryItem>()) {
        item = book.value<LibraryItem>();
    }
    m_pdfUrl = item.samplePdfUrl.value_or(QString());
    m_title = item.title + QStringLiteral(" · Sample");
    emit changed();
}

#include "moc_sample_viewer_book.cpp"
