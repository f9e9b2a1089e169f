#include "platform/DesktopSystemActions.h"
#include "support/ScopedCurrentFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Takes the desktop's "Open" requests for local files instead of the desktop, noting the
// current directory each one was made in.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    struct Request {
        QUrl url;
        QString currentFolder;
    };
    QList<Request> requests;

public Q_SLOTS:
    void openUrl(const QUrl &url) { requests.append({ url, QDir::currentPath() }); }
};

class tst_DesktopSystemActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder_, "openUrl"); }
    void cleanup()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        recorder_.requests.clear();
    }

    // The working folder is current while the desktop is asked, and the old one comes back.
    void openRunsInTheWorkingFolder()
    {
        QTemporaryDir program;
        QTemporaryDir elsewhere;
        ScopedCurrentFolder current(elsewhere.path());
        const QString page = QDir(program.path()).filePath(QStringLiteral("html.txt"));

        DesktopSystemActions().open(page, program.path());

        QCOMPARE(recorder_.requests.size(), 1);
        QCOMPARE(recorder_.requests[0].url, QUrl::fromLocalFile(page));
        QCOMPARE(recorder_.requests[0].currentFolder, QDir(program.path()).canonicalPath());
        QCOMPARE(QDir::currentPath(), QDir(elsewhere.path()).canonicalPath());
    }

    // A bare name is the file of that name in the current directory.
    void bareNameIsInTheCurrentDirectory()
    {
        QTemporaryDir folder;
        ScopedCurrentFolder current(folder.path());

        DesktopSystemActions().open(QStringLiteral("diary.htm"));

        QCOMPARE(recorder_.requests.size(), 1);
        QCOMPARE(recorder_.requests[0].url,
            QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("diary.htm"))));
    }

    // The folder of a page saved under a bare name is "": nothing is shown, not the current
    // directory.
    void emptyPathOpensNothing()
    {
        DesktopSystemActions().open(QString(), QDir::tempPath());
        QVERIFY(recorder_.requests.isEmpty());
    }

private:
    OpenRecorder recorder_;
};

QTEST_MAIN(tst_DesktopSystemActions)
#include "tst_desktopsystemactions.moc"
