#pragma once
// The shape control: a rectangle or rounded rectangle with a brush and a pen.
// In the mask pen mode every pixel the shape covers becomes the bitwise AND of
// itself and the drawing colour, so a white shape leaves the picture beneath
// as it was.
#include "platform/graphics/color.h"
#include "toolkit/control.h"

namespace toolkit {

enum class ShapeKind { rectangle, roundRect };
enum class BrushStyle { solid, clear };
enum class PenMode { copy, mask };

class Shape : public Control {
public:
    explicit Shape(std::string name = {}) : Control(std::move(name)) {}

    void setShape(ShapeKind kind) { kind_ = kind; invalidate(); }
    void setBrush(BrushStyle style, platform::Pixel color) { brushStyle_ = style; brushColor_ = color; invalidate(); }
    void setPen(platform::Pixel color, int width, PenMode mode) { penColor_ = color; penWidth_ = width; penMode_ = mode; invalidate(); }
    ShapeKind shape() const { return kind_; }
    BrushStyle brushStyle() const { return brushStyle_; }
    platform::Pixel penColor() const { return penColor_; }
    int penWidth() const { return penWidth_; }
    PenMode penMode() const { return penMode_; }

    void paintEvent(Painter& painter) override;

private:
    bool inside(int x, int y, int inset) const;
    ShapeKind kind_ = ShapeKind::rectangle;
    BrushStyle brushStyle_ = BrushStyle::solid;
    platform::Pixel brushColor_ = platform::colors::white;
    platform::Pixel penColor_ = platform::colors::black;
    int penWidth_ = 1;
    PenMode penMode_ = PenMode::copy;
};

}  // namespace toolkit
