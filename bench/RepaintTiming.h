#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// Notes the moment a window's repaint that drew the watched widget is done: the window's
// update request, which paints what changed and flushes it to the screen, is handled here, so
// the time is taken once it returns.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget)
        : QObject(widget)
        , widget_(widget)
    {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    void start() { painted_ = false, done_.reset(); }
    const std::optional<std::chrono::steady_clock::time_point> &done() const { return done_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint)
            painted_ = true;
        if (watched == widget_->window() && event->type() == QEvent::UpdateRequest && !inside_) {
            inside_ = true;
            QCoreApplication::sendEvent(watched, event);
            inside_ = false;
            if (painted_ && !done_)
                done_ = std::chrono::steady_clock::now();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *widget_;
    bool painted_ = false;
    bool inside_ = false;
    std::optional<std::chrono::steady_clock::time_point> done_;
};

// Milliseconds from the start of action until the watched widget's repaint is on screen; the
// time until action returned goes to returned, when given.
inline double timeToRepaint(
    PaintWatch &watch, const std::function<void()> &action, double *returned = nullptr)
{
    QCoreApplication::processEvents();
    watch.start();
    const auto start = std::chrono::steady_clock::now();
    action();
    if (returned)
        *returned
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
    while (!watch.done())
        QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(*watch.done() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
