#pragma once
// A block of bytes that crosses threads: the count bytes followed by one zero
// byte that is not counted. Whoever holds the block owns it; moving it into a
// notification or a queued request hands it over, and it is released with its
// last owner, also when nobody ever handles it.

#include <atomic>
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
        if (block.Bytes) {
            block.Count = Count;
            ++live;
        }
        return block;
    }

    // Blocks allocated and not yet released, over all threads: a block that
    // nobody handles must still be released, which this shows in any build.
    static std::size_t LiveCount() { return live; }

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
    struct Release {
        void operator()(char* Block) const
        {
            delete[] Block;
            --live;
        }
    };
    inline static std::atomic<std::size_t> live{0};

    std::unique_ptr<char[], Release> Bytes;
    std::size_t Count = 0;
};
