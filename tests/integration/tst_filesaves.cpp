// test-links: tessivo_platform
// Saves onto a real file system that has no room left or takes no writes: a
// small tmpfs mounted for the test. The save fails with its reason, and a
// file already there keeps every byte.
#include "Fakes.h"
#include "platform/ChosenPathFileSaver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool run(const QStringList &command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// A 64 KiB tmpfs in a temporary folder, unmounted at the end.
class SmallFileSystem
{
public:
    SmallFileSystem()
    {
        m_mounted = m_dir.isValid()
            && run({u"mount"_s, u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k,mode=0700"_s, u"tmpfs"_s,
                    m_dir.path()});
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            run({u"umount"_s, m_dir.path()});
    }
    bool mounted() const { return m_mounted; }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    bool makeReadOnly() { return run({u"mount"_s, u"-o"_s, u"remount,ro"_s, m_dir.path()}); }

    // Takes every byte still free.
    bool fill()
    {
        QFile filler(path(u"filler"_s));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) { }
        return true;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Result<void> saveThroughDialog(const QString &target, const QByteArray &bytes)
{
    ChosenPathFileSaver saver(std::make_shared<Fakes::SaveDialog>(target));
    if (QCoro::waitFor(saver.chooseSavePath(u"bericht.pdf"_s, {})) != target)
        return Failure::other(u"the dialog did not answer"_s);
    return saver.writeFile(target, bytes);
}

const QByteArray OldReport = QByteArray("%PDF-1.4\nthe report saved yesterday\n%%EOF\n");

} // namespace

class TestFileSaves : public QObject
{
    Q_OBJECT
private slots:
    // A small file fits Qt's write buffer, so its write "succeeds" and only
    // the flush finds the disk full; a large one fails on the way.
    void fullFileSystemFailsTheSave_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("replacing");
        QTest::newRow("small report over an old one") << 3000 << true;
        QTest::newRow("small report, new file") << 3000 << false;
        QTest::newRow("large report over an old one") << 200000 << true;
    }
    void fullFileSystemFailsTheSave()
    {
        QFETCH(int, size);
        QFETCH(bool, replacing);
        SmallFileSystem disk;
        if (!disk.mounted())
            QSKIP("mounting a tmpfs is not permitted here (needs root)");
        const QString target = disk.path(u"bericht.pdf"_s);
        if (replacing) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(OldReport), OldReport.size());
        }
        QVERIFY(disk.fill());
        const QStringList before = disk.entries();

        const Result<void> saved = saveThroughDialog(target, QByteArray(size, 'n'));
        QVERIFY(!saved.ok());
        QCOMPARE(saved.failure().kind, Failure::Kind::Host);
        QVERIFY2(saved.failure().message.contains(u"nicht genug Platz"_s),
                 qPrintable(saved.failure().message));
        // Nothing else left behind: no temporary file, no empty report.
        QCOMPARE(disk.entries(), before);
        if (replacing)
            QCOMPARE(readAll(target), OldReport);
    }

    void readOnlyFileSystemFailsTheSave()
    {
        SmallFileSystem disk;
        if (!disk.mounted())
            QSKIP("mounting a tmpfs is not permitted here (needs root)");
        const QString target = disk.path(u"bericht.pdf"_s);
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(OldReport), OldReport.size());
        }
        QVERIFY(disk.makeReadOnly());

        const Result<void> saved = saveThroughDialog(target, QByteArray(3000, 'n'));
        QVERIFY(!saved.ok());
        QVERIFY2(saved.failure().message.contains(u"schreibgeschützt"_s),
                 qPrintable(saved.failure().message));
        QCOMPARE(readAll(target), OldReport);
    }
};

QTEST_GUILESS_MAIN(TestFileSaves)
#include "tst_filesaves.moc"
