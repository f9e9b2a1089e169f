// The third yardstick of the start-up benchmark: the main window's widget tree built plainly,
// with no logic and no database. The same menu bar with the same menus and items (captions,
// shortcuts, the check box item), the client area in its colour with the date label, the two
// framed months with their buttons, headings, weekday headers and 74 day labels in the same
// fonts and with the same captions, and the entry box holding the text of entry.txt beside the
// program (the benchmark writes the day's entry there). It shows what the toolkit needs for
// that tree alone, watched by the same first-paint probe as larkpage.
//
// With "--frame" it builds only the frame of that window: the menu bar's four titles without
// their menus' items, the month frames with their buttons, headings and weekday headers, no
// day labels, and the entry box empty. That is less than any form of the window shows, so it
// marks the floor that building less can reach on this toolkit.
//
// Keep it in step with the main window (src/ui/main/frmmain.cpp and the menus it adds): when
// the window gains, loses or changes a widget, a menu item or a font, change it here too.
#include "StartupProbe.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QFont>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>

#include <array>
#include <utility>

namespace {

// Form places are given in twips, 15 to a pixel.
constexpr int px(int twips)
{
    return (twips + 7) / 15;
}

QRect rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

QFont face(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

const QColor Background(0xC0, 0xC0, 0xFF);

void fill(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void colour(QWidget *widget, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

QLabel *label(QWidget *parent, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

void addItems(QMenu *menu, const QStringList &captions)
{
    for (const QString &caption : captions) {
        if (caption.isEmpty())
            menu->addSeparator();
        else
            menu->addAction(caption);
    }
}

// The menu bar's titles alone, for the frame.
void buildMenuTitles(QMenuBar *bar)
{
    for (const char16_t *title : { u"ファイル", u"設定", u"検索", u"移動" })
        bar->addMenu(QString::fromUtf16(title));
}

void buildMenus(QMenuBar *bar)
{
    addItems(bar->addMenu(QStringLiteral("ファイル")),
        { QStringLiteral("テンプレート呼び出し"), QStringLiteral("テンプレート保存"),
            QStringLiteral("ｈｔｍｌ作成"), QStringLiteral("ホームページ更新記録作成"),
            QStringLiteral("バージョン情報"), QString(), QStringLiteral("以前の版…"),
            QStringLiteral("バックアップ…"), QStringLiteral("バックアップから復元…"),
            QStringLiteral("日記の取り込み…"), QStringLiteral("印刷…"),
            QStringLiteral("PDFに書き出し…"), QStringLiteral("書き出し…") });
    QMenu *settings = bar->addMenu(QStringLiteral("設定"));
    addItems(settings, { QStringLiteral("フォント"), QStringLiteral("ぽるかのフォルダー指定") });
    QAction *marks = settings->addAction(QStringLiteral("日記のある日に印を付ける"));
    marks->setCheckable(true);
    marks->setChecked(true);
    addItems(settings,
        { QStringLiteral("既定のテンプレートを解除"),
            QStringLiteral("自動バックアップのパスワード…") });
    QMenu *search = bar->addMenu(QStringLiteral("検索"));
    search->addAction(QStringLiteral("日記を検索…"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    search->addAction(QStringLiteral("過去の同じ日…"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    QMenu *move = bar->addMenu(QStringLiteral("移動"));
    const std::pair<const char16_t *, QKeyCombination> moves[] = {
        { u"前の日", Qt::ALT | Qt::Key_Left },
        { u"次の日", Qt::ALT | Qt::Key_Right },
        { u"前の週", Qt::ALT | Qt::Key_Up },
        { u"次の週", Qt::ALT | Qt::Key_Down },
        { nullptr, {} },
        { u"前の月", Qt::ALT | Qt::Key_PageUp },
        { u"次の月", Qt::ALT | Qt::Key_PageDown },
        { nullptr, {} },
        { u"今日", Qt::ALT | Qt::Key_Home },
    };
    for (const auto &[caption, key] : moves) {
        if (!caption) {
            move->addSeparator();
            continue;
        }
        QAction *action = move->addAction(QString::fromUtf16(caption));
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
    }
}

// What the window is built with: whole, or its frame alone.
struct Build {
    bool menuItems = true;
    bool dayLabels = true;
    bool entry = true;
};

// One month's frame: its weekday headers and 37 day labels from the month's first weekday on,
// bold, Sundays red, Saturdays blue; today's with a border and its background.
void buildMonth(QWidget *frame, const QDate &first, int headerTop, const int (&lefts)[7],
    const int (&tops)[6], const QDate &today, bool dayLabels)
{
    const int weekdayLefts[7] = { 210, 525, 840, 1110, 1425, 1740, 2055 };
    const char16_t *weekdays[7] = { u"日", u"月", u"火", u"水", u"木", u"金", u"土" };
    for (int column = 0; column < 7; ++column) {
        QLabel *header = label(frame, QString::fromUtf16(weekdays[column]),
            rect(weekdayLefts[column], headerTop, 195, 240));
        if (column == 0)
            colour(header, Qt::red);
        if (column == 6) {
            colour(header, Qt::blue);
            header->setFont(face(QStringLiteral("IPAPGothic"), 8.25));
        }
    }
    QFont cellFont = face(QStringLiteral("IPAPGothic"), 9.75);
    cellFont.setStretch(80);
    cellFont.setBold(true);
    const int offset = first.dayOfWeek() % 7;
    for (int n = 0; n < (dayLabels ? 37 : 0); ++n) {
        const QDate day = first.addDays(n - offset);
        const bool inMonth = n >= offset && day.month() == first.month();
        QLabel *cell = label(frame, inMonth ? QString::number(day.day()) : QString(),
            rect(lefts[n % 7], tops[n / 7], 285, 285));
        cell->setFont(cellFont);
        if (inMonth)
            cell->setToolTip(day.toString(QStringLiteral("M月d日")));
        QPalette palette;
        palette.setColor(QPalette::WindowText,
            n % 7 == 0       ? QColor(Qt::red)
                : n % 7 == 6 ? QColor(Qt::blue)
                             : QColor(Qt::black));
        if (day == today && inMonth) {
            palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xCC));
            cell->setAutoFillBackground(true);
            cell->setFrameStyle(QFrame::Box | QFrame::Plain);
        }
        cell->setPalette(palette);
    }
}

QString entryText()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/entry.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    Build build;
    if (arguments.contains(QStringLiteral("--frame")))
        build = { false, false, false };
    QApplication::setFont(face(QStringLiteral("IPAPGothic"), 9));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pagelark日記"));
    if (build.menuItems)
        buildMenus(window.menuBar());
    else
        buildMenuTitles(window.menuBar());

    auto *client = new QWidget(&window);
    client->resize(px(10140), px(5955));
    fill(client);
    window.setCentralWidget(client);

    const QDate today = QDate::currentDate();
    QLabel *date = new QLabel(today.toString(QStringLiteral("yyyy/MM/dd")), client);
    date->setGeometry(rect(120, 120, 2295, 375));
    date->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    date->setFont(face(QStringLiteral("IPAGothic"), 12));
    fill(date);

    const std::array<QFrame *, 2> frames { new QFrame(client), new QFrame(client) };
    frames[0]->setGeometry(rect(0, 480, 2415, 2895));
    frames[1]->setGeometry(rect(0, 3360, 2415, 2535));
    for (QFrame *frame : frames) {
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        fill(frame);
    }

    auto *text = new QPlainTextEdit(client);
    text->setGeometry(rect(2520, 0, 7575, 5895));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setFont(face(QStringLiteral("IPAMincho"), 11.25));
    if (build.entry)
        text->setPlainText(entryText());

    label(frames[0], QStringLiteral("<<"), rect(120, 360, 285, 195));
    label(frames[0], QStringLiteral("<"), rect(615, 360, 330, 195));
    label(frames[0], QStringLiteral("■"), rect(1110, 360, 240, 195));
    label(frames[0], QStringLiteral(">"), rect(1515, 360, 330, 195));
    label(frames[0], QStringLiteral(">>"), rect(2010, 360, 240, 195));

    const QDate first(today.year(), today.month(), 1);
    const QDate next = first.addMonths(1);
    const QFont headingFont = face(QStringLiteral("IPAPGothic"), 12);
    label(frames[0], QStringLiteral("%1年%2月").arg(first.year()).arg(first.month()),
        rect(390, 585, 1455, 285))
        ->setFont(headingFont);
    label(frames[1], QStringLiteral("%1年%2月").arg(next.year()).arg(next.month()),
        rect(480, 240, 1455, 285))
        ->setFont(headingFont);
    buildMonth(frames[0], first, 900, { 165, 480, 795, 1110, 1380, 1695, 2010 },
        { 1125, 1440, 1710, 1980, 2250, 2565 }, today, build.dayLabels);
    buildMonth(frames[1], next, 540, { 165, 480, 795, 1110, 1380, 1695, 2040 },
        { 765, 1080, 1350, 1620, 1890, 2160 }, today, build.dayLabels);

    window.resize(client->width(), client->height() + window.menuBar()->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    text->setFocus();
    window.show();
    // With "--stay" (scripts/bench-peers.sh) the window stays open until it is closed, as a
    // program's does, instead of ending the program at its first paint.
    if (!arguments.contains(QStringLiteral("--stay")))
        StartupProbe::watch(&window);
    return app.exec();
}
