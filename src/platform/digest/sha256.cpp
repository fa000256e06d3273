/*
 * Computes SHA-256 over input that arrives in pieces of varying size. update() completes a waiting
 * partial block first, compresses whole blocks straight from the caller's memory and keeps the
 * remainder in block_, so used_ stays below 64 between calls. finish() sends the padding through
 * the same update() and then writes out the state, which leaves the object spent. The compression
 * function is fixed at construction; compressPortable is the form that needs no special processor.
 */
#include "platform/digest/sha256.h"

#include "platform/digest/sha256_blocks.h"

#include <cstring>

namespace vk2l {

namespace {

// bits must lie in 1 to 31: at 0 the left shift would be by 32, which is undefined.
constexpr std::uint32_t rotateRight(std::uint32_t value, int bits) { return (value >> bits) | (value << (32 - bits)); }

std::uint32_t bigEndianWord(const std::uint8_t* bytes)
{
    // Each byte is widened before its shift, since a promoted int could overflow at 24 bits. Bytes
    // 61 62 63 80 give 0x61626380 on any host.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

} // namespace

Sha256::Sha256()
    : Sha256(sha256_detail::chosenCompress())
{
}

Sha256::Sha256(sha256_detail::BlocksFunction compress)
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19},
      compress_(compress)
{
}

namespace sha256_detail {

namespace {

void compressBlock(std::uint32_t state[8], const std::uint8_t* block)
{
    std::uint32_t schedule[64];
    for (int i = 0; i < 16; ++i)
        schedule[i] = bigEndianWord(block + 4 * i);
    // Each new word needs those 2, 7, 15 and 16 places back, so the order must be ascending. Sums
    // wrap modulo 2^32, as the algorithm requires.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotateRight(schedule[i - 15], 7) ^ rotateRight(schedule[i - 15], 18) ^ (schedule[i - 15] >> 3);
        const std::uint32_t s1 = rotateRight(schedule[i - 2], 17) ^ rotateRight(schedule[i - 2], 19) ^ (schedule[i - 2] >> 10);
        schedule[i] = schedule[i - 16] + s0 + schedule[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + roundConstants[i] + schedule[i];
        const std::uint32_t s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        // The order matters: each variable takes its neighbour's old value, and e must read d
        // before d is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding to the old state, not replacing it, chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

} // namespace

void compressPortable(std::uint32_t state[8], const std::uint8_t* blocks, std::size_t count)
{
    for (; count > 0; --count, blocks += 64)
        compressBlock(state, blocks);
}

} // namespace sha256_detail

void Sha256::update(const void* bytes, std::size_t count)
{
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    length_ += count;
    if (used_ > 0) {
        // With 60 bytes waiting and 200 arriving, 4 complete the block, 192 go through as three
        // whole blocks and 4 wait in block_.
        const std::size_t taken = count < block_.size() - used_ ? count : block_.size() - used_;
        std::memcpy(block_.data() + used_, in, taken);
        used_ += taken;
        in += taken;
        count -= taken;
        if (used_ < block_.size())
            return;
        compress_(state_.data(), block_.data(), 1);
        used_ = 0;
    }
    const std::size_t wholeBlocks = count / block_.size();
    if (wholeBlocks > 0) {
        compress_(state_.data(), in, wholeBlocks);
        in += wholeBlocks * block_.size();
        count -= wholeBlocks * block_.size();
    }
    if (count > 0) {
        std::memcpy(block_.data(), in, count);
        used_ = count;
    }
}

Sha256::Digest Sha256::finish()
{
    // Taken before the padding is fed, because update() adds the padding to length_ as well.
    const std::uint64_t bits = length_ * 8;
    // The padding: one bit, zeros up to 8 bytes short of a block's end, then the length in bits.
    std::uint8_t padding[72] = {0x80};
    // The count includes the 0x80 byte. With used_ at 3 it is 53, and 3 + 53 + 8 fills one block;
    // at 56 the length no longer fits, so it is 64 and the padding takes all 72 bytes, ending the
    // second block.
    const std::size_t zeros = (used_ < 56 ? 56 - used_ : 120 - used_);
    for (int i = 0; i < 8; ++i)
        padding[zeros + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    update(padding, zeros + 8);
    Digest digest;
    for (std::size_t i = 0; i < state_.size(); ++i) {
        digest[4 * i] = static_cast<std::uint8_t>(state_[i] >> 24);
        digest[4 * i + 1] = static_cast<std::uint8_t>(state_[i] >> 16);
        digest[4 * i + 2] = static_cast<std::uint8_t>(state_[i] >> 8);
        digest[4 * i + 3] = static_cast<std::uint8_t>(state_[i]);
    }
    return digest;
}

std::string hexDigest(const Sha256::Digest& digest)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

std::string sha256Hex(std::string_view bytes)
{
    Sha256 sha;
    sha.update(bytes);
    return hexDigest(sha.finish());
}

} // namespace vk2l
