#pragma once

#include "export/DiaryRange.h"
#include "export/TextExport.h"
#include "platform/gui/Dialogs.h"

#include <QPageSize>

#include <optional>

struct AppServices;
class QFont;
class QPrinter;
class QWidget;

// The diary of a range leaving the window: printed after a preview, written to a PDF, or
// exported to text files. Keeps the choices of the last use in this run.
class DiaryOutputs {
public:
    explicit DiaryOutputs(const AppServices &services)
        : services_(services)
    {
    }

    // Each asks for the range (and the paper or the export's form), then the file or folder,
    // and says what came of it. font is the entry's font.
    void print(QWidget *parent, const QFont &font);
    void pdf(QWidget *parent, const QFont &font);
    void exportText(QWidget *parent);

private:
    DiaryRange initialRange() const;
    DiaryRange everything() const;
    bool hasEntries(const DiaryRange &range) const;
    void render(QPrinter &printer, const QFont &font, const DiaryRange &range);
    // True, after saying so, when one of paths is a file the program keeps for itself.
    bool refusedAsOwn(QWidget *parent, const QStringList &paths) const;
    // path with the suffix when it has none; "" when that file exists and is not to be replaced.
    QString withSuffix(QWidget *parent, const QString &path, const QString &suffix) const;
    QString unreadableNote(const QStringList &months) const;

    const AppServices &services_;
    std::optional<DiaryRange> range_;
    std::optional<QPageSize> printPaper_;
    std::optional<QPageSize> pdfPaper_;
    FileDialogState pdfFile_;
    FileDialogState textFile_;
    QString textFolder_;
    TextExport::Options textOptions_;
};
