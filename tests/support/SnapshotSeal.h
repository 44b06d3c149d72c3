// The snapshot's seal (a CRC-32 of every byte before it, as its last four
// bytes, little-endian), for tests and fuzzers that change a snapshot's
// bytes on purpose and must get past the seal to what the bytes say.
#pragma once

#include <cstdint>
#include <string>

inline std::uint32_t SnapshotCrc(const std::string& bytes, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// `body` followed by its seal.
inline std::string Sealed(std::string body)
{
    const std::uint32_t crc = SnapshotCrc(body, body.size());
    for (int i = 0; i < 4; ++i) body += static_cast<char>(crc >> (8 * i));
    return body;
}
