#pragma once
// A standard single-selection list box, drawn by the toolkit: white, entries
// in the window-text colour, the selection in the highlight colours. The mouse
// selects (the click event follows the release); the cursor keys (left and
// right as up and down, the list having one column), Home, End, Page Up, Page
// Down and the first character of an entry, as typed, move the selection and
// raise the click event when the selection changes.
#include <string>
#include <vector>

#include "platform/graphics/image.h"
#include "toolkit/control.h"
#include "toolkit/text.h"

namespace toolkit {

class ListBox : public WinControl {
public:
    explicit ListBox(std::string name = {}) : WinControl(std::move(name)) {}

    // Entries in Windows-1250, in the order given (the list does not sort).
    void setItems(std::vector<std::string> items);
    const std::vector<std::string>& items() const { return items_; }
    int itemIndex() const { return itemIndex_; }  // -1: nothing selected
    void setItemIndex(int index);
    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height);
    void setFont(Font font);
    const Font& font() const { return font_; }

    bool canFocus() const override { return true; }
    void mouseDownEvent(const MouseEvent& event) override;
    void mouseMoveEvent(const MouseEvent& event) override;
    void mouseUpEvent(const MouseEvent& event) override;
    void clickEvent() override;

protected:
    void paintBackground(Painter& painter) override;
    void defaultKeyHandling(KeyEvent& event) override;

private:
    int itemAt(int y) const;
    int pageSize() const;
    const platform::Image& itemText(std::size_t index, bool selected);

    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int itemHeight_ = 16;
    Font font_;
    bool tracking_ = false;
    bool clickPending_ = false;
    // Each entry's text is drawn once per colour and kept.
    std::vector<platform::Image> normalText_;
    std::vector<platform::Image> selectedText_;
};

}  // namespace toolkit
