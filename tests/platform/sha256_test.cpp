/*
 * Checks SHA-256 digests in two ways: against published test vectors, and by comparing two
 * implementations of the block function with each other. In both, the same input is also fed to
 * update in pieces of several sizes, since the bytes left over between calls must not influence
 * the result. The comparison runs only where an accelerated block function is available.
 */
#include "platform/digest/sha256.h"
#include "platform/digest/sha256_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace vk2l {
namespace {

TEST(Sha256, TheStandardsTestVectorsWhateverPiecesTheyComeIn)
{
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 55 and 56 bytes: the length still fits the last block, or needs one more.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 60));
        EXPECT_EQ(sha256Hex(c.input), c.digest);
        // The sizes lie around the 64-byte block: 63 leaves a block one byte short, 64 fills it
        // exactly, and 65 carries one byte over. For the empty input update is never called, so
        // finish works on a fresh object.
        for (const std::size_t piece : {1u, 63u, 64u, 65u, 1000u}) {
            Sha256 sha;
            for (std::size_t at = 0; at < c.input.size(); at += piece)
                sha.update(std::string_view(c.input).substr(at, piece));
            EXPECT_EQ(hexDigest(sha.finish()), c.digest) << piece;
        }
    }
}

// Where the processor has SHA instructions, both forms must give the same digest for every length
// and every way of feeding it; elsewhere the test says it could not run.
TEST(Sha256, TheProcessorsInstructionsAgreeWithThePortableForm)
{
    const sha256_detail::BlocksFunction accelerated = sha256_detail::acceleratedCompress();
    if (!accelerated)
        GTEST_SKIP() << "this processor or this build has no SHA instructions";
    // The fixed seed gives the same bytes in every run, so a mismatch can be repeated.
    std::mt19937 random(2026);
    std::string bytes(70'000, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    for (const std::size_t length : {0u, 1u, 55u, 64u, 127u, 128u, 1000u, 4096u, 70'000u}) {
        for (const std::size_t piece : {1u, 64u, 100u, 70'000u}) {
            Sha256 portable(sha256_detail::compressPortable);
            Sha256 processor(accelerated);
            for (std::size_t at = 0; at < length; at += piece) {
                // The buffer holds 70,000 bytes whatever the length under test, so the last piece
                // must be cut by hand: with length 55 and piece 64 it is 55 bytes.
                const std::string_view part = std::string_view(bytes).substr(at, std::min(piece, length - at));
                portable.update(part);
                processor.update(part);
            }
            EXPECT_EQ(hexDigest(processor.finish()), hexDigest(portable.finish())) << length << " in pieces of " << piece;
        }
    }
    // Being available is not enough: the function picked by default must be the accelerated one
    // too.
    EXPECT_EQ(sha256_detail::chosenCompress(), accelerated);
}

} // namespace
} // namespace vk2l
