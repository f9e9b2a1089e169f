#pragma once

#include <QPushButton>

// A push button whose caption runs down its long side, as a caption in a vertical-writing face
// ("@ＭＳ Ｐゴシック") is drawn on a tall, narrow button: written across, it would not fit.
class VerticalCaptionButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // The room the caption has along the button, inside its frame.
    QRect captionRoom() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
