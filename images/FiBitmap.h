#pragma once
// One owner per FreeImage bitmap: a unique_ptr whose deleter is
// FreeImage_Unload. Functions that take a FiBitmapPtr by value consume the
// bitmap; functions that take a plain FIBITMAP* only borrow it.

#include <memory>

#include <FreeImage.h>

struct FiBitmapDeleter {
    void operator()(FIBITMAP *bitmap) const noexcept
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
    }
};

using FiBitmapPtr = std::unique_ptr<FIBITMAP, FiBitmapDeleter>;
