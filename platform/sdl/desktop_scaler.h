#pragma once
// Scales the desktop picture into the window's pixels. At a whole multiple
// each desktop pixel becomes a square block of window pixels, exactly. At any
// other size the picture is scaled sharp-bilinear: as if enlarged by the
// nearest whole multiple above the scale and then shrunk linearly to the
// window, so that every stroke keeps an even width and only the window pixels
// on the border between two desktop pixels mix their colours.
//
// The scale is done in two passes over the changed area only: each desktop row
// it needs is scaled along its columns once, then each output row is a copy of
// such a row or the mix of two of them. Where the columns are a whole multiple
// the first pass is a plain enlargement, so a scale between two multiples costs
// about what the multiple above it costs.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/image.h"
#include "platform/sdl/scaler_rows.h"

namespace platform::sdl {

class DesktopScaler {
public:
    // For a desktop of `desktopWidth` x `desktopHeight` shown in `viewport`
    // (output pixels), with the row operations of `operations`.
    DesktopScaler(int desktopWidth, int desktopHeight, Rect viewport,
                  const RowOperations& operations = bestRowOperations());

    Rect viewport() const { return viewport_; }
    // True when both axes are whole multiples: every output pixel is a copy.
    bool exact() const { return exact_; }

    // The output pixels that show something of the desktop pixels `r`.
    Rect outputArea(Rect r) const;
    // Writes output pixels `area` (inside the viewport) from `desktop` into
    // `target`, whose pixel (0, 0) is output pixel `origin` and whose rows are
    // `pitch` pixels apart. The 0xAARRGGBB layout is kept.
    void scale(const Image& desktop, Rect area, std::span<Pixel> target, int pitch, Point origin) const;
    // At a whole multiple only: writes the output pixels of desktop pixels
    // `r` from `picture`, whose pixel (0, 0) lies at desktop point `at`, into
    // `target` as scale() does. The part of `r` outside the picture is left alone.
    void scalePicture(const Image& picture, Point at, Rect r, std::span<Pixel> target, int pitch, Point origin) const;

private:
    // Per output column or row: the two desktop pixels it mixes and the
    // weight of the second, in 1/256 (0 when it is a copy of the first).
    struct Tap {
        int first;
        int second;
        int weight;
    };
    // The taps, and the whole multiple they enlarge by (0 when they mix).
    static std::vector<Tap> taps(int source, int output, int& multiple);

    int width_;
    int height_;
    Rect viewport_;
    const RowOperations* operations_;
    int columnMultiple_ = 0;
    int rowMultiple_ = 0;
    bool exact_ = false;
    std::vector<Tap> columns_;
    ColumnTaps columnTaps_;  // the same, laid out for the row operations
    std::vector<Tap> rows_;
};

}  // namespace platform::sdl
