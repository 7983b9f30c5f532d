// Free space of the volume under a path, also one not made yet.
#include "support/BrennixTest.h"

#include "platform/DiskSpace.h"

#include <QStorageInfo>
#include <QTemporaryDir>

class tst_DiskSpace : public QObject
{
    Q_OBJECT
private slots:
    void existingFolder();
    void folderNotMadeYet();
    void failures();
};

void tst_DiskSpace::existingFolder()
{
    QTemporaryDir dir;
    const qint64 free = Platform::freeDiskBytes(dir.path());
    QVERIFY(free > 0);
    // Total free space, not the share left to ordinary users.
    QVERIFY(free >= QStorageInfo(dir.path()).bytesAvailable());
}

void tst_DiskSpace::folderNotMadeYet()
{
    QTemporaryDir dir;
    const qint64 here = Platform::freeDiskBytes(dir.path());
    const qint64 later = Platform::freeDiskBytes(dir.path() + QStringLiteral("/not/made/yet.mp4"));
    QVERIFY(later > 0);
    QVERIFY(qAbs(later - here) < 64 * 1024 * 1024);
}

void tst_DiskSpace::failures()
{
    QCOMPARE(Platform::freeDiskBytes(QString()), qint64(-1));
}

BRENNIX_TEST_MAIN_CORE(tst_DiskSpace)
#include "tst_diskspace.moc"
