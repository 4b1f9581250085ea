#pragma once
// Byte areas: records, parameter blocks and screen cells are fixed arrays of bytes passed by
// reference as spans. A byte is a char here; compare keys through `unsigned char`.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

using Bytes = std::span<char>;
using ConstBytes = std::span<const char>;
using ByteVector = std::vector<char>;

inline std::string_view view(ConstBytes b) { return {b.data(), b.size()}; }

}  // namespace qrv
