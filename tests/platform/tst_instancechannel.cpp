#include "platform/InstanceChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <future>

// The local socket between a running copy and a second start: only the one request, whole and
// from the owner, is answered.
class tst_instancechannel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        dir_.reset(new QTemporaryDir);
        QVERIFY(dir_->isValid());
        socket_ = InstanceChannel::socketFor(dir_->path());
    }

    void socketLiesBesideTheLock()
    {
#ifdef Q_OS_WIN
        // A named pipe, named by its folder without a path of its own: the same for the same
        // folder, another for another one.
        QVERIFY2(!socket_.contains(u'/') && !socket_.contains(u'\\'), qPrintable(socket_));
        QCOMPARE(InstanceChannel::socketFor(dir_->path()), socket_);
        QVERIFY(InstanceChannel::socketFor(dir_->filePath(QStringLiteral("other"))) != socket_);
#else
        QCOMPARE(socket_, dir_->filePath(QStringLiteral("larkpage.socket")));
        // A folder too deep for a local socket's path gets a name of its own elsewhere, the
        // same for the same folder.
        const QString deep = dir_->filePath(QString(120, u'd'));
        const QString elsewhere = InstanceChannel::socketFor(deep);
        QVERIFY(!elsewhere.startsWith(deep));
        QVERIFY(QFile::encodeName(elsewhere).size() <= 100);
        QCOMPARE(InstanceChannel::socketFor(deep), elsewhere);
        QVERIFY(InstanceChannel::socketFor(dir_->filePath(QString(121, u'd'))) != elsewhere);
#endif
    }

    void requestIsAnswered()
    {
        InstanceChannel channel(socket_);
        QSignalSpy shown(&channel, &InstanceChannel::showRequested);
        QVERIFY(channel.listen());
        // Owner only.
        const QFileDevice::Permissions permissions = QFileInfo(socket_).permissions();
        QVERIFY(!(permissions
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                | QFileDevice::WriteOther)));

        std::future<bool> asked = std::async(
            std::launch::async, [this] { return InstanceChannel::askToShow(socket_); });
        while (asked.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        QVERIFY(asked.get());
        QCOMPARE(shown.size(), 1);
    }

    // The request may come in pieces; the answer waits for its last one.
    void requestInPiecesIsAnswered()
    {
        InstanceChannel channel(socket_);
        QSignalSpy shown(&channel, &InstanceChannel::showRequested);
        QVERIFY(channel.listen());
        QLocalSocket peer;
        peer.connectToServer(socket_);
        QVERIFY(peer.waitForConnected(1000));
        const QByteArray wanted = InstanceChannel::request();
        peer.write(wanted.left(5));
        peer.flush();
        QTest::qWait(50);
        QCOMPARE(shown.size(), 0);
        peer.write(wanted.mid(5));
        peer.flush();
        QTRY_COMPARE_WITH_TIMEOUT(peer.bytesAvailable(), InstanceChannel::answer().size(), 5000);
        QCOMPARE(peer.readAll(), InstanceChannel::answer());
        QCOMPARE(shown.size(), 1);
    }

    void otherMessagesAreDropped_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("another request") << QByteArray("larkpage quit\n");
        QTest::newRow("the request and more") << QByteArray("larkpage show\nlarkpage show\n");
        QTest::newRow("the request in other letters") << QByteArray("LARKPAGE SHOW\n");
        QTest::newRow("a long stream") << QByteArray(100000, 'x');
        QTest::newRow("a start and nothing more") << QByteArray("larkpage");
        QTest::newRow("nothing") << QByteArray();
    }
    void otherMessagesAreDropped()
    {
        QFETCH(QByteArray, message);
        InstanceChannel channel(socket_);
        QSignalSpy shown(&channel, &InstanceChannel::showRequested);
        QVERIFY(channel.listen());
        QLocalSocket peer;
        peer.connectToServer(socket_);
        QVERIFY(peer.waitForConnected(1000));
        peer.write(message);
        peer.flush();
        // Let go without an answer, at once or once the wait for the rest is over.
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, 5000);
        QCOMPARE(peer.readAll(), QByteArray());
        QCOMPARE(shown.size(), 0);
    }

    void nothingListening()
    {
        QVERIFY(!InstanceChannel::askToShow(socket_));
        QVERIFY(!QFileInfo::exists(socket_));
    }

    void socketLeftByACrashIsReplaced()
    {
        QFile left(socket_);
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        InstanceChannel channel(socket_);
        QVERIFY(channel.listen());
        std::future<bool> asked = std::async(
            std::launch::async, [this] { return InstanceChannel::askToShow(socket_); });
        while (asked.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        QVERIFY(asked.get());
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString socket_;
};

QTEST_GUILESS_MAIN(tst_instancechannel)
#include "tst_instancechannel.moc"
