#include "ui/LazyIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace {

// An icon that asks the style for the real one the first time anything about its pictures is
// needed, and answers from it from then on.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
        // Held weakly: either may be gone by the time the icon is first drawn.
        : style_(const_cast<QStyle *>(style))
        , which_(which)
        , widget_(const_cast<QWidget *>(widget))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(
        const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    QString key() const override { return QStringLiteral("larkpage-deferred"); }
    QIconEngine *clone() const override
    {
        auto *copy = new DeferredIconEngine(style_, which_, widget_);
        copy->icon_ = icon_;
        return copy;
    }

private:
    const QIcon &icon()
    {
        if (!icon_)
            icon_ = style_ ? style_->standardIcon(which_, nullptr, widget_) : QIcon();
        return *icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    std::optional<QIcon> icon_;
};

} // namespace

LazyIconStyle::LazyIconStyle(const QString &key)
    : QProxyStyle(key)
{
}

QIcon LazyIconStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    // Only these are deferred: made without a style option, they depend on nothing that could
    // change before they are drawn.
    if (!option
        && (standardIcon == SP_ToolBarHorizontalExtensionButton
            || standardIcon == SP_ToolBarVerticalExtensionButton))
        return QIcon(new DeferredIconEngine(baseStyle(), standardIcon, widget));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
