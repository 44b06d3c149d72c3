// Vectors of pixels and bytes that are written whole right after they are
// sized: they are not cleared first. Plain C++, for every part of the core.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Leaves the elements a resize adds unset; any other construction is as usual.
template <class T>
struct TNoFillAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = TNoFillAllocator<U>;
    };
    TNoFillAllocator() = default;
    template <class U>
    TNoFillAllocator(const TNoFillAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using TPixels = std::vector<std::uint32_t, TNoFillAllocator<std::uint32_t>>;
using TBytes = std::vector<std::uint8_t, TNoFillAllocator<std::uint8_t>>;
