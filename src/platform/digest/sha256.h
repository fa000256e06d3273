#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vk2l {

namespace sha256_detail {
using BlocksFunction = void (*)(std::uint32_t state[8], const std::uint8_t* blocks, std::size_t count);
}

// SHA-256 (FIPS 180-4): what tells an untouched copy of the game's language archive from a damaged
// or another one. Fed piece by piece, so that a file never has to be held whole.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    // With a given compression of blocks, for the tests that hold the forms against each other.
    explicit Sha256(sha256_detail::BlocksFunction compress);
    void update(const void* bytes, std::size_t count);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything fed so far; the object is not used again afterwards.
    Digest finish();

private:
    std::array<std::uint32_t, 8> state_;
    sha256_detail::BlocksFunction compress_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t used_ = 0;    // bytes waiting in block_
    std::uint64_t length_ = 0; // bytes fed in all
};

// 64 lower-case hexadecimal digits.
std::string hexDigest(const Sha256::Digest& digest);

// The digest of a text, in hexadecimal.
std::string sha256Hex(std::string_view bytes);

} // namespace vk2l
