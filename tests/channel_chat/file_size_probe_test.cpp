// The sizes of a channel's files over the loopback service: one HEAD per
// address for the whole process, failures remembered, no token sent.
#include "core/download/file_size_probe.h"
#include "support/coro_wait.h"
#include "support/fake_api_service.h"

#include <gtest/gtest.h>

namespace file_size_probe_test {

using fake_api::Reply;

QCoro::Task<FileMetadata> await(AwaitableValue<FileMetadata> value) { co_return co_await value; }

TEST(FileSizeProbe, OneHeadPerAddressAndFailuresRemembered)
{
    fake_api::FakeApiService service;
    service.on("HEAD", "/files/a.pdf", Reply::text("").withHeader("Content-Length", "2048"));
    service.on("HEAD", "/files/gone.pdf", Reply::status(404));
    FileSizeProbe probe;
    const QString a = service.baseUrl() + "/files/a.pdf";
    const QString gone = service.baseUrl() + "/files/gone.pdf";
    auto first = probe.metadataFor(a);
    auto second = probe.metadataFor(a);
    EXPECT_EQ(test_env::wait(await(first)).sizeBytes, std::optional<qint64>(2048));
    EXPECT_EQ(test_env::wait(await(second)).sizeLabel(), std::optional<QString>("2 KB"));
    EXPECT_EQ(probe.knownSizeLabel(a), std::optional<QString>("2 KB"));
    EXPECT_FALSE(test_env::wait(await(probe.metadataFor(gone))).sizeBytes);
    EXPECT_FALSE(test_env::wait(await(probe.metadataFor(gone))).sizeLabel());
    EXPECT_EQ(service.requestsTo("/files/a.pdf").size(), 1);
    EXPECT_EQ(service.requestsTo("/files/gone.pdf").size(), 1);
    EXPECT_FALSE(service.requestsTo("/files/a.pdf").at(0).hasHeader("authorization"));

    // Nothing is asked of what is not a web address.
    EXPECT_EQ(test_env::wait(await(probe.metadataFor(""))), FileMetadata{});
    EXPECT_EQ(test_env::wait(await(probe.metadataFor("file:///etc/passwd"))), FileMetadata{});
    EXPECT_EQ(FileMetadata{0}.sizeLabel(), std::nullopt);
    EXPECT_EQ(FileMetadata{1536 * 1024}.sizeLabel(), std::optional<QString>("1.5 MB"));
    probe.metadataFor(a); // keeps the cached one
    EXPECT_EQ(service.requestsTo("/files/a.pdf").size(), 1);
}

} // namespace file_size_probe_test
