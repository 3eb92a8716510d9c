/*
 * Shows a message in a modal dialog whose size is worked out from the text. wrap() splits the
 * message into lines, the MessageForm constructor measures them, sets the client size and places
 * one label per line, and the background painting adds the error sign in the space kept to their
 * left. The OK button sets the modal result, either by its click or by Escape.
 */
#include "toolkit/message_box.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

namespace toolkit {

namespace {

// Breaks a text into lines no wider than `width` pixels, at spaces.
std::vector<std::string> wrap(std::string_view text, const Font& font, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    // The <= lets an empty text through once; after the last word, i is past the size and the loop
    // ends.
    while (i <= text.size()) {
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string word(text.substr(i, end - i));
        const std::string candidate = line.empty() ? word : line + ' ' + word;
        // The test for an empty line lets a word wider than the limit stand on a line of its own,
        // uncut.
        if (!line.empty() && measureText(candidate, font).width > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        i = end + 1;
    }
    // There is at least one line, even for an empty message.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

class MessageForm : public Form {
public:
    MessageForm(std::string_view message, std::string_view caption) : Form("MessageBox") {
        setBorderStyle(BorderStyle::dialog);
        setPosition(Position::screenCenter);
        setCaption(std::string(caption));
        const Font font;
        const std::vector<std::string> text = wrap(message, font, 420);
        int textWidth = 0;
        const int lineHeight = measureText("Ag", font).height;
        for (const auto& l : text) textWidth = std::max(textWidth, measureText(l, font).width);
        const int iconSpace = 32 + 24;
        // Text 200 pixels wide gives 56 + 200 + 24 = 280.
        const int clientW = std::max(iconSpace + textWidth + 24, 75 + 24);
        // Never lower than the 32-pixel sign. Three lines of 13 pixels make 39, and the client
        // height 16 + 39 + 16 + 23 + 12 = 106.
        const int textH = std::max(32, lineHeight * static_cast<int>(text.size()));
        const int clientH = 16 + textH + 16 + 23 + 12;
        setClientSize(clientW, clientH);
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto& label = adopt(std::make_unique<Label>("Message" + std::to_string(i)));
            label.setParent(this);
            label.setTransparent(true);
            label.setCaption(text[i]);
            label.setLeft(iconSpace);
            // Text lower than the sign is centred beside it: a single 13-pixel line starts at 16 +
            // 19 / 2 = 25.
            label.setTop(16 + (textH - lineHeight * static_cast<int>(text.size())) / 2 + static_cast<int>(i) * lineHeight);
        }
        ok_.setParent(this);
        ok_.setCaption("OK");
        ok_.setBounds({(clientW - 75) / 2, clientH - 12 - 23, 75, 23});
        ok_.onClick = [this](Control&) { setModalResult(ModalResult::ok); };
        ok_.onKeyDown = [this](Control&, KeyEvent& key) {
            if (key.key == vk::escape) setModalResult(ModalResult::cancel);
        };
    }

protected:
    void eraseBackground(Painter& painter) override {
        // The base background goes first, or it would paint over the sign.
        Form::eraseBackground(painter);
        // The error sign: a red disc with a white cross.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Doubled coordinates put the centre between pixels 15 and 16, so the disc is
                // symmetric: dx runs from -31 to 31. Distances are therefore in half pixels, and
                // the black rim from 28 to 31 is about one and a half pixels thick.
                const int dx = 2 * x - 31, dy = 2 * y - 31;
                const int d = dx * dx + dy * dy;
                if (d <= 31 * 31) painter.plot(12 + x, 16 + y, d >= 28 * 28 ? platform::colors::black : platform::rgb(255, 0, 0));
                // dx - dy is 2 * (x - y), so the limit of 3 admits x - y from -1 to 1: each arm of
                // the cross is three pixels wide in a row.
                if (d < 22 * 22 && (std::abs(dx - dy) <= 3 || std::abs(dx + dy) <= 3)) painter.plot(12 + x, 16 + y, platform::colors::white);
            }
    }

private:
    Button ok_{"OK"};
};

}  // namespace

void showMessageBox(std::string_view message, std::string_view caption) {
    auto box = std::make_unique<MessageForm>(message, caption);
    box->showModal();
}

}  // namespace toolkit
