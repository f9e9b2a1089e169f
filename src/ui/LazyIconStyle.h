#pragma once

#include <QProxyStyle>

// The toolkit's own style, except that the icons of the overflow buttons of menu bars and tool
// bars are read from their image files only when first drawn. A menu bar makes its overflow
// button, hidden while every menu title fits, as it is created, and reading that icon makes the
// toolkit load every image format plugin: a good part of start-up, for a button the main window
// never shows. Everything else, the icons drawn included, is the base style's.
class LazyIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // A style over a new instance of the style named key (QStyleFactory's names).
    explicit LazyIconStyle(const QString &key);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
};
