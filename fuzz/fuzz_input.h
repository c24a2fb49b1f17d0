// The framing of a harness's input: little-endian numbers and byte runs
// with a 16-bit length in front, taken from the front of the input, so that
// the seeds are easy to write (FuzzSeed) and a reproducer is easy to read.
// Past the end every number reads 0 and every run is empty.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Number(4)); }

    // A run of at most 65535 bytes: its length, then its bytes.
    std::vector<uint8_t> Piece() { return Bytes(U16()); }
    std::vector<uint8_t> Bytes(size_t n)
    {
        n = std::min(n, size_ - at_);
        std::vector<uint8_t> bytes(data_ + at_, data_ + at_ + n);
        at_ += n;
        return bytes;
    }
    std::vector<uint8_t> Rest() { return Bytes(size_ - at_); }
    bool Empty() const { return at_ == size_; }

private:
    uint64_t Number(size_t width)
    {
        uint64_t value = 0;
        for (size_t i = 0; i < width && at_ < size_; ++i) value |= uint64_t{data_[at_++]} << (8 * i);
        return value;
    }

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The writer's side, for the seed corpus.
class FuzzSeed {
public:
    FuzzSeed& U8(uint8_t v) { return Number(v, 1); }
    FuzzSeed& U16(uint16_t v) { return Number(v, 2); }
    FuzzSeed& U32(uint32_t v) { return Number(v, 4); }
    template <typename Bytes>
    FuzzSeed& Piece(const Bytes& bytes)
    {
        U16(static_cast<uint16_t>(bytes.size()));
        return Raw(bytes);
    }
    template <typename Bytes>
    FuzzSeed& Raw(const Bytes& bytes)
    {
        const auto* begin = reinterpret_cast<const char*>(bytes.data());
        text_.append(begin, begin + bytes.size() * sizeof(bytes[0]));
        return *this;
    }
    const std::string& Text() const { return text_; }

private:
    FuzzSeed& Number(uint64_t value, size_t width)
    {
        for (size_t i = 0; i < width; ++i) text_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string text_;
};
