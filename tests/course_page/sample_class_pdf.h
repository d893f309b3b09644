#pragma once

// What the reader is opened with for the sample class's notes PDF, minted by
// the loopback service: the same from the page and from its sheets.
#include "core/router/app_router.gr.h"
#include "utils/download_manager/pdf_download_status.h"

#include <QDateTime>
#include <QString>
#include <gtest/gtest.h>

inline void expectSampleClassNotesInReader(const PdfViewRouteArgs &args, const QString &serviceUrl)
{
    EXPECT_EQ(*args.pdfUrl, serviceUrl + "/files/pdf-divisibility-notes.pdf?Signature=sample");
    EXPECT_EQ(args.title, std::optional<QString>("Divisibility rules (notes)"));
    EXPECT_TRUE(args.allowDownload);
    ASSERT_TRUE(args.accessSource);
    EXPECT_EQ(*args.accessSource, (PdfAccessSource{PdfAccessKind::classPdf, "class-div-1", "pdf-divisibility-notes"}));
    EXPECT_EQ(args.courseLabel, "SSC Foundation 2026");
    EXPECT_EQ(args.uploadedAt, std::optional<QDateTime>(QDateTime::fromString("2026-12-16T10:00:00Z", Qt::ISODate)));
    EXPECT_TRUE(args.allowOfflineDownload);
}
