#pragma once

#include <charconv>
#include <cstddef>
#include <string_view>

// A whole number in plain decimal (a minus sign when negative, no leading
// zeros or blanks) for DrawText, formatted in place: the overlays write their
// numbers every frame without touching the heap.
class Decimal {
  public:
    explicit Decimal(int value, char prefix = 0) {
        char* at = text_;
        if (prefix != 0) *at++ = prefix;
        size_ =
            static_cast<std::size_t>(std::to_chars(at, text_ + sizeof text_, value).ptr - text_);
    }
    operator std::string_view() const { return {text_, size_}; }

  private:
    char text_[16];
    std::size_t size_;
};
