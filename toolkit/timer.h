#pragma once
// A periodic timer, delivered through the message loop. A timer that falls
// behind (the program was busy) ticks once when it can and then keeps its
// period from there: there is no burst of ticks after a stall.
#include <functional>

#include "platform/time.h"
#include "toolkit/component.h"

namespace toolkit {

class Timer : public Component {
public:
    explicit Timer(std::string name = {});
    ~Timer() override;

    int interval() const { return interval_; }  // milliseconds
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void(Timer&)> onTimer;
    virtual void timerEvent();

    // For the message loop.
    platform::Time due() const { return due_; }
    void ticked(platform::Time now);

private:
    void restart();
    int interval_ = 1000;
    bool enabled_ = true;
    bool registered_ = false;
    platform::Time due_{0};
};

}  // namespace toolkit
