#include "ui/import/frmimport.h"

#include "diary/ProgramFiles.h"
#include "diary/TemplateFile.h"
#include "import/ImportError.h"
#include "import/ProgramFolderReader.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/Dialogs.h"
#include "storage/MonthFiles.h"
#include "ui/AppServices.h"
#include "ui/backup/frmrestore.h"
#include "util/LarkError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr ImportKind Kinds[] = { ImportKind::ProgramFolder, ImportKind::RedNotebook,
    ImportKind::Almanah, ImportKind::Lifeograph, ImportKind::TextFolder };

bool isFolderKind(ImportKind kind)
{
    return kind != ImportKind::Almanah && kind != ImportKind::Lifeograph;
}

} // namespace

frmimport::frmimport(AppServices &services, QWidget *parent)
    : QDialog(parent)
    , services_(services)
{
    setObjectName(QStringLiteral("frmimport"));
    setWindowTitle(QStringLiteral("日記の取り込み"));
    resize(640, 520);

    cbokind = new QComboBox(this);
    cbokind->setObjectName(QStringLiteral("cbokind"));
    for (const ImportKind kind : Kinds)
        cbokind->addItem(kindCaption(kind), int(kind));
    txtpath = new QLineEdit(this);
    txtpath->setObjectName(QStringLiteral("txtpath"));
    cmdbrowse = new QPushButton(QStringLiteral("参照…"), this);
    cmdbrowse->setObjectName(QStringLiteral("cmdbrowse"));
    cmdread = new QPushButton(QStringLiteral("読み込む"), this);
    cmdread->setObjectName(QStringLiteral("cmdread"));

    lstmonths = new QTreeWidget(this);
    lstmonths->setObjectName(QStringLiteral("lstmonths"));
    lstmonths->setRootIsDecorated(false);
    lstmonths->setHeaderLabels({ QStringLiteral("月"), QStringLiteral("取り込む日記"),
        QStringLiteral("今の日記"), QStringLiteral("状態") });
    lstmonths->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstskipped = new QTreeWidget(this);
    lstskipped->setObjectName(QStringLiteral("lstskipped"));
    lstskipped->setRootIsDecorated(false);
    lstskipped->setHeaderLabels({ QStringLiteral("取り込まないもの"), QStringLiteral("理由") });
    lstskipped->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    chkhtml = new QCheckBox(QStringLiteral("html.txtも取り込む"), this);
    chkhtml->setObjectName(QStringLiteral("chkhtml"));
    chkhtml->setToolTip(QStringLiteral("取り込むフォルダーのhtml.txtで今のhtml."
                                       "txtを置き換えます。今のものは名前を変えて残します。"));
    cmdimport = new QPushButton(QStringLiteral("取り込む"), this);
    cmdimport->setObjectName(QStringLiteral("cmdimport"));
    cmdimport->setEnabled(false);
    cmdimport->setToolTip(QStringLiteral(
        "チェックした月を一日ずつ合わせます。両方にある日は新しい方を残し、もう一方は以前の版に"
        "なります。消える日記はありません。"));
    cmdcancel = new QPushButton(QStringLiteral("閉じる"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));

    auto *where = new QHBoxLayout;
    where->addWidget(cbokind);
    where->addWidget(txtpath, 1);
    where->addWidget(cmdbrowse);
    where->addWidget(cmdread);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkhtml);
    buttons->addStretch();
    buttons->addWidget(cmdimport);
    buttons->addWidget(cmdcancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(where);
    layout->addWidget(lstmonths, 3);
    layout->addWidget(new QLabel(QStringLiteral("取り込まないもの"), this));
    layout->addWidget(lstskipped, 1);
    layout->addLayout(buttons);

    connect(cbokind, &QComboBox::currentIndexChanged, this, &frmimport::kindChanged);
    connect(cmdbrowse, &QPushButton::clicked, this, &frmimport::cmdbrowse_Click);
    connect(cmdread, &QPushButton::clicked, this, &frmimport::cmdread_Click);
    connect(txtpath, &QLineEdit::returnPressed, this, &frmimport::cmdread_Click);
    // What is listed is what 取り込む brings: another place must be read first.
    connect(txtpath, &QLineEdit::textChanged, this, [this] {
        if (source_) {
            source_.reset();
            showSource();
        }
    });
    connect(cmdimport, &QPushButton::clicked, this, &frmimport::cmdimport_Click);
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
    kindChanged();
}

QString frmimport::kindCaption(ImportKind kind)
{
    switch (kind) {
    case ImportKind::ProgramFolder:
        return QStringLiteral("別のPagelark日記のフォルダー（Windows版を含む）");
    case ImportKind::RedNotebook:
        return QStringLiteral("RedNotebookのデータフォルダー");
    case ImportKind::Almanah:
        return QStringLiteral("Almanahの日記（diary.db）");
    case ImportKind::Lifeograph:
        return QStringLiteral("Lifeographの日記（.diary）");
    case ImportKind::TextFolder:
        return QStringLiteral("一日一つのテキストファイルのフォルダー（2024-03-14.txtなど）");
    }
    return QString();
}

QString frmimport::defaultPath(ImportKind kind)
{
    switch (kind) {
    case ImportKind::RedNotebook:
        return QDir::home().filePath(QStringLiteral(".rednotebook/data"));
    case ImportKind::Almanah:
        return QDir::home().filePath(QStringLiteral(".local/share/almanah/diary.db"));
    default:
        return QString();
    }
}

ImportKind frmimport::kind() const
{
    return ImportKind(cbokind->currentData().toInt());
}

void frmimport::kindChanged()
{
    chkhtml->setEnabled(kind() == ImportKind::ProgramFolder);
    if (txtpath->text().isEmpty() || txtpath->text() == shownDefault_) {
        shownDefault_ = QDir::toNativeSeparators(defaultPath(kind()));
        txtpath->setText(shownDefault_);
    }
    source_.reset();
    showSource();
}

void frmimport::cmdbrowse_Click()
{
    const QString current = QDir::fromNativeSeparators(txtpath->text());
    if (isFolderKind(kind())) {
        QString folder = current.isEmpty() ? QDir::homePath() : current;
        if (services_.dialogs.showFolder(this, folder))
            txtpath->setText(QDir::toNativeSeparators(folder));
        return;
    }
    FileDialogState state;
    state.filter = kind() == ImportKind::Almanah
        ? QStringLiteral("Almanahの日記(*.db)|*.db")
        : QStringLiteral("Lifeographの日記(*.diary)|*.diary");
    state.fileName = current;
    state.initDir = current.isEmpty() ? QDir::homePath() : QFileInfo(current).absolutePath();
    if (services_.dialogs.showOpen(this, state))
        txtpath->setText(QDir::toNativeSeparators(state.fileName));
}

void frmimport::cmdread_Click()
{
    source_.reset();
    try {
        source_ = DiaryImport::read(kind(), QDir::fromNativeSeparators(txtpath->text()),
            services_.monthFiles, services_.codec);
    } catch (const ImportError &error) {
        showSource();
        services_.dialogs.message(this, error.message());
        return;
    } catch (const LarkError &error) {
        showSource();
        services_.dialogs.message(
            this, QStringLiteral("読み込めませんでした。\n%1").arg(error.description()));
        return;
    }
    showSource();
    if (source_->months().isEmpty())
        services_.dialogs.message(this, QStringLiteral("取り込める日記がありません。"));
}

void frmimport::showSource()
{
    lstmonths->clear();
    lstskipped->clear();
    cmdimport->setEnabled(source_.has_value() && !source_->months().isEmpty());
    if (!source_)
        return;
    for (const DiaryImport::Month &month : source_->months()) {
        auto *item = new QTreeWidgetItem(lstmonths);
        item->setText(0, frmrestore::monthCaption(month.yyyymm));
        item->setText(1, QStringLiteral("%1日分").arg(month.entries));
        const bool none = month.state == BackupContents::State::Missing
            || month.state == BackupContents::State::Damaged;
        item->setText(
            2, none ? QStringLiteral("－") : QStringLiteral("%1日分").arg(month.currentEntries));
        item->setText(3,
            month.state == BackupContents::State::Same ? QStringLiteral("同じ")
                : month.state == BackupContents::State::Newer ? QStringLiteral("取り込む方が新しい")
                : month.state == BackupContents::State::Older
                ? QStringLiteral("取り込む方が古い")
                : frmrestore::stateCaption(month.state));
        item->setData(0, Qt::UserRole, month.yyyymm);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Nothing is lost by a merge: every month with something to bring is ticked.
        item->setCheckState(
            0, month.state == BackupContents::State::Same ? Qt::Unchecked : Qt::Checked);
    }
    for (const ImportedDiary::Skipped &skipped : source_->skipped()) {
        auto *item = new QTreeWidgetItem(lstskipped);
        item->setText(0, skipped.what);
        item->setText(1, skipped.reason);
    }
}

QList<int> frmimport::tickedMonths() const
{
    QList<int> months;
    for (int i = 0; i < lstmonths->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lstmonths->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            months.append(item->data(0, Qt::UserRole).toInt());
    }
    return months;
}

void frmimport::cmdimport_Click()
{
    if (!source_)
        return;
    const QDateTime now = services_.clock.now();
    QStringList lines;
    QString failure;
    bool changed = false;
    const QList<int> months = tickedMonths();
    QProgressDialog progress(
        QStringLiteral("取り込んでいます…"), QString(), 0, int(months.size()), this);
    progress.setObjectName(QStringLiteral("frmimportprogress"));
    progress.setWindowTitle(QStringLiteral("日記の取り込み"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    for (const int yyyymm : months) {
        progress.setValue(int(lines.size()));
        try {
            const MonthRestore::Outcome outcome
                = source_->bringIn(services_.monthFiles, yyyymm, now);
            QString line = frmrestore::monthCaption(yyyymm);
            if (!outcome.changed) {
                line += QStringLiteral("：変わりません");
            } else {
                changed = true;
                line += QStringLiteral("：新しく%1日、新しい方に入れ替え%2日、今のまま%3日")
                            .arg(outcome.added)
                            .arg(outcome.replaced)
                            .arg(outcome.kept);
            }
            if (!outcome.keptAside.isEmpty())
                line += QStringLiteral("（前のファイルは %1 に残しました）")
                            .arg(QDir::toNativeSeparators(outcome.keptAside));
            lines.append(line);
        } catch (const LarkError &error) {
            failure = QStringLiteral("%1 を取り込めませんでした。\n%2")
                          .arg(frmrestore::monthCaption(yyyymm), error.description());
            break;
        }
    }
    if (failure.isEmpty() && source_->kind() == ImportKind::ProgramFolder) {
        try {
            const QStringList templates = ProgramFolderReader::copyTemplates(
                source_->path(), TemplateFile::folder(services_.folder));
            if (!templates.isEmpty())
                lines.append(
                    QStringLiteral("テンプレート：%1").arg(templates.join(QStringLiteral("、"))));
            if (chkhtml->isChecked()) {
                const QString page = services_.folder.filePath(QStringLiteral("html.txt"));
                const std::optional<QString> aside
                    = ProgramFolderReader::copyPageTemplate(source_->path(), page, now);
                if (aside)
                    lines.append(aside->isEmpty()
                            ? QStringLiteral("html.txt")
                            : QStringLiteral("html.txt（前のファイルは %1 に残しました）")
                                  .arg(QDir::toNativeSeparators(*aside)));
            }
        } catch (const ImportError &error) {
            failure = error.message();
        }
    }
    progress.close();
    if (changed)
        Q_EMIT imported();
    QString text;
    if (!lines.isEmpty())
        text = QStringLiteral("取り込みました。\n") + lines.join(QLatin1Char('\n'));
    if (!failure.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + failure;
    if (text.isEmpty())
        text = QStringLiteral("取り込む月が選ばれていません。");
    services_.dialogs.message(this, text);
    if (failure.isEmpty() && !lines.isEmpty())
        accept();
}
