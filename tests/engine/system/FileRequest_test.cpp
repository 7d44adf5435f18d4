/*
 * Checks file requests against a real file in a temporary folder. Get hands back a pending request
 * at once, and the read happens when MainThreadQueue is drained, so the tests inspect a request
 * before and after Drain. The fixture owns the shared state: it clears the queue, writes the file
 * and points the content path at the folder, then undoes this after each test.
 */
#include "engine/system/FileRequest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/StaticReset.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/system/Application.h"

namespace fs = std::filesystem;
using engine::FileRequest;

class FileRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::Clear();
        // The process id keeps parallel test runs from sharing, and deleting, one folder.
        root_ = fs::path(::testing::TempDir()) / ("file_request_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Configs");
        std::ofstream(root_ / "Configs" / "config.bin", std::ios::binary).write(kBytes.data(), kBytes.size());
        engine::Application::SetContentPath(root_.string());
    }
    void TearDown() override {
        engine::StaticReset::RunAll();
        engine::MainThreadQueue::Clear();
        fs::remove_all(root_);
    }

    // The explicit length is needed because the data starts with a zero byte, which would
    // otherwise end the string at once. The zeros, 0xFF and "\r\n" would expose text-mode or
    // C-string handling.
    const std::string kBytes = std::string("\x00\x01\xFFtext\r\n\x00", 10);
    fs::path root_;
};

TEST_F(FileRequestTest, ReadsTheWholeFileOnlyAtTheNextDrain) {
    const auto relative = FileRequest::Get("Configs/config.bin");
    const auto absolute = FileRequest::Get((root_ / "Configs" / "config.bin").string());
    EXPECT_EQ(relative->path(), (root_ / "Configs" / "config.bin").string());
    for (const auto& r : {relative, absolute}) {
        EXPECT_FALSE(r->isDone());
        EXPECT_TRUE(r->keepWaiting());
        EXPECT_TRUE(r->bytes().empty());
    }
    engine::MainThreadQueue::Drain();
    for (const auto& r : {relative, absolute}) {
        ASSERT_TRUE(r->isDone());
        EXPECT_FALSE(r->keepWaiting());
        EXPECT_EQ(r->text(), kBytes);
        EXPECT_EQ(r->bytes().size(), 10u);
        EXPECT_EQ(r->error(), "");
    }
}

TEST_F(FileRequestTest, ARequestMadeDuringAFrameCompletesOnALaterOne) {
    std::shared_ptr<FileRequest> inner;
    // Get runs inside the first drain, so its read is queued while the queue is being worked off
    // and must wait for the second drain.
    engine::MainThreadQueue::Post([&] { inner = FileRequest::Get("Configs/config.bin"); });
    engine::MainThreadQueue::Drain();
    ASSERT_TRUE(inner);
    EXPECT_FALSE(inner->isDone());
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(inner->isDone());
    EXPECT_EQ(inner->text(), kBytes);
}

TEST_F(FileRequestTest, UnreadablePathsCompleteWithNoDataAndAnError) {
    // A missing file, a directory and a missing parent folder all have to end as completed
    // requests.
    for (const char* path : {"Configs/absent.bin", "Configs", "no/such/folder/file"}) {
        SCOPED_TRACE(path);
        const auto r = FileRequest::Get(path);
        engine::MainThreadQueue::Drain();
        ASSERT_TRUE(r->isDone());
        EXPECT_TRUE(r->bytes().empty());
        EXPECT_NE(r->error().find(r->path()), std::string::npos) << r->error();
    }
}

TEST_F(FileRequestTest, ADroppedRequestStillCompletesSafely) {
    // The temporary shared_ptr dies at the end of this statement, leaving the weak pointer as the
    // test's sole link to the request.
    std::weak_ptr<FileRequest> watch = FileRequest::Get("Configs/config.bin");
    EXPECT_FALSE(watch.expired());  // the pending read holds it
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(watch.expired());
}
