#pragma once
// A block of bytes that crosses threads: the count bytes followed by one zero
// byte that is not counted. Whoever holds the block owns it; moving it into a
// notification or a queued request hands it over, and it is released with its
// last owner, also when nobody ever handles it.

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

class TDataBlock {
public:
    TDataBlock() = default;

    // Zero-filled Count + 1 bytes; an empty block when memory is short.
    static TDataBlock Allocate(std::size_t Count)
    {
        TDataBlock block;
        block.Bytes.reset(new (std::nothrow) char[Count + 1]());
        if (block.Bytes)
            block.Count = Count;
        return block;
    }

    static TDataBlock CopyOf(const char* Data, std::size_t Count)
    {
        TDataBlock block = Allocate(Count);
        if (block)
            std::memcpy(block.Bytes.get(), Data, Count);
        return block;
    }

    explicit operator bool() const { return static_cast<bool>(Bytes); }
    const char* Data() const { return Bytes.get(); }
    std::size_t Size() const { return Count; }

private:
    std::unique_ptr<char[]> Bytes;
    std::size_t Count = 0;
};
