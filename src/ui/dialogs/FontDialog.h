#pragma once

#include <QDialog>
#include <QFont>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

// The entry font dialog "フォント": faces holding Japanese first, shown by their Japanese names
// where the font has them; the styles 標準, 斜体, 太字, 太字 斜体; sizes with decimals (listed,
// or typed from 1 to 1638 points); a sample that follows every change. Screen and printer fonts
// alike, no effects.
class FontDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on initial: its face (the first of its families that is installed, else the face it
    // resolves to), style and size.
    explicit FontDialog(const QFont &initial, QWidget *parent = nullptr);

    // The font chosen: the face under the name it is stored under (FontFamilyNames::storedName),
    // the size, bold and italic.
    QFont selectedFont() const;

    // The sample's text.
    static QString sampleText();

private:
    void fillFaces();
    void selectInitialFace(const QFont &initial);
    void faceTyped(const QString &text);
    void sizeTyped(const QString &text);
    void showChoice();

    QLineEdit *faceEdit_ = nullptr;
    QListWidget *faceList_ = nullptr;
    QLineEdit *styleEdit_ = nullptr;
    QListWidget *styleList_ = nullptr;
    QLineEdit *sizeEdit_ = nullptr;
    QListWidget *sizeList_ = nullptr;
    QLabel *sizeProblem_ = nullptr;
    QLabel *sample_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
    bool typingFace_ = false; // the face list follows the name box, not the other way round
};
