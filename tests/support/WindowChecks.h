#pragma once

class QWidget;

// What every fixed-size form shares: it cannot be resized and has neither a minimise nor a
// maximise button.
void verifyFixedWindow(const QWidget &window);
