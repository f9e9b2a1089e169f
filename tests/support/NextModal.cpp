#include "support/NextModal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Five seconds of polling; a dialog that never comes leaves the test to fail on its result.
constexpr int Tries = 500;

void poll(const char *className, std::function<void(QWidget *)> act, int triesLeft)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->inherits(className)) {
        act(modal);
        return;
    }
    if (triesLeft > 0)
        QTimer::singleShot(10,
            [className, act = std::move(act), triesLeft] { poll(className, act, triesLeft - 1); });
}

} // namespace

void onNextModal(const char *className, std::function<void(QWidget *)> act)
{
    QTimer::singleShot(0, [className, act = std::move(act)] { poll(className, act, Tries); });
}
