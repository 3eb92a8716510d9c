// The test harness and modal boxes: a box raised in a step of no length takes
// the input queued for that moment before the step ends, and a box that
// nothing in the step closes fails the test, naming the box, instead of being
// closed unseen.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp1250.h"
#include "tests/support/scenario.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/message_box.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Scenario;

// A screen whose picture raises a message box when clicked.
class AskingForm : public toolkit::Form {
public:
    AskingForm() : toolkit::Form("Asking") {
        setClientSize(400, 300);
        picture.setParent(this);
        picture.setBounds({0, 0, 100, 100});
        picture.onClick = [this](toolkit::Control&) {
            toolkit::showMessageBox(platform::utf8ToCp1250("Coś poszło źle."), platform::utf8ToCp1250("Tytuł"));
            ++answered;
        };
    }
    toolkit::Image picture{"picture"};
    int answered = 0;  // boxes the handler got past
};

struct ModalStep : ::testing::Test {
    Scenario s;
    AskingForm* form = nullptr;
    void SetUp() override {
        s.app().createForm(form);
        s.run();
    }
};

TEST_F(ModalStep, ABoxInAStepOfNoLengthTakesTheInputQueuedForIt) {
    bool seenOpen = false;
    s.click({50, 50});
    s.at(0ms, [&] {
        auto* box = dynamic_cast<toolkit::Form*>(s.app().desktop().modal());
        seenOpen = box && box->visible() && form->answered == 0;
        s.key(platform::vk::enter);  // OK has the focus
    });
    s.run();
    EXPECT_TRUE(seenOpen) << "the box was up, and the handler waited for it";
    EXPECT_EQ(form->answered, 1);
    EXPECT_EQ(s.app().desktop().modal(), nullptr);
}

TEST_F(ModalStep, ABoxNothingClosedFailsTheTestByName) {
    for (platform::Duration length : {0ms, 300ms}) {
        SCOPED_TRACE(length.count());
        EXPECT_NONFATAL_FAILURE(
            {
                s.click({50, 50});
                s.run(length);
            },
            "left open at the end of the step: MessageBox \"Tytuł\" Coś poszło źle.");
        EXPECT_EQ(s.app().desktop().modal(), nullptr) << "closed, so that the test can go on";
    }
}

}  // namespace
