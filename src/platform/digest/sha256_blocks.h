#pragma once

#include "platform/digest/sha256.h"

// The compression of whole 64-byte blocks, the whole cost of a digest, in two forms: the portable
// one, and the processor's SHA instructions where it has them (every Zen, Intel's since Ice Lake),
// several times faster. The game's language archive is digested on every launch.
namespace vk2l::sha256_detail {

void compressPortable(std::uint32_t state[8], const std::uint8_t* blocks, std::size_t count);

// The processor's form, or nullptr where this processor or this build has none.
BlocksFunction acceleratedCompress();

// The form Sha256 uses: the processor's where there is one.
BlocksFunction chosenCompress();

} // namespace vk2l::sha256_detail
