// A folder for this user alone: made owner-only, taken when it is ours (and
// closed to others when it was not), refused when anyone else made it first
// or something else stands there.
#include "support/BrennixTest.h"

#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

// Each test puts something, or nothing, at one fixed path in the current directory, calls
// ensurePrivateFolder and inspects the result with the system's own stat calls. init clears that
// path before each test and each data row, so no case sees what an earlier one left.
class tst_PrivateFolder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void madeOwnerOnly();
    void oursIsTakenAndClosed();
    void refused_data();
    void refused();

private:
    QString m_path;
};

void tst_PrivateFolder::init()
{
    m_path = QDir::currentPath() + QStringLiteral("/private");
    // The order matters: this removes a file or a link itself and fails on a real folder, which
    // the next line then takes. Removing recursively through a link would empty the folder it
    // points to.
    QFile::remove(m_path);
    QDir(m_path).removeRecursively();
}

void tst_PrivateFolder::madeOwnerOnly()
{
    QVERIFY(Platform::ensurePrivateFolder(m_path));
    struct stat info{};
    // lstat does not follow links, so a link to a folder would fail the next check.
    QCOMPARE(::lstat(QFile::encodeName(m_path).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QCOMPARE(info.st_uid, ::geteuid());
    QVERIFY(Platform::ensurePrivateFolder(m_path)); // and again
}

void tst_PrivateFolder::oursIsTakenAndClosed()
{
    QVERIFY(QDir().mkdir(m_path));
    // The umask can take rights away from mkdir, so the open mode is set explicitly.
    QCOMPARE(::chmod(QFile::encodeName(m_path).constData(), 0777), 0);
    QVERIFY(Platform::ensurePrivateFolder(m_path));
    struct stat info{};
    QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
}

void tst_PrivateFolder::refused_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("another user's folder") << "foreign";
    QTest::newRow("a link to a folder of ours") << "link";
    QTest::newRow("a file") << "file";
    QTest::newRow("no parent") << "noparent";
}

void tst_PrivateFolder::refused()
{
    QFETCH(QString, planted);
    QString path = m_path;
    if (planted == QLatin1String("foreign")) {
        if (::geteuid() != 0)
            QSKIP("needs root to give a folder to another user");
        QVERIFY(QDir().mkdir(m_path));
        // The mode is already right, which leaves the owner as the one reason to refuse. It is set
        // before the folder is given away.
        QCOMPARE(::chmod(QFile::encodeName(m_path).constData(), 0700), 0);
        QCOMPARE(::chown(QFile::encodeName(m_path).constData(), 4321, 4321), 0);
    } else if (planted == QLatin1String("link")) {
        const QString target = QDir::currentPath() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QFile::link(target, m_path));
    } else if (planted == QLatin1String("file")) {
        QVERIFY(BrennixTest::writeFile(m_path, "x"));
    } else {
        // Two levels are missing; the function must fail here and not create the parent itself.
        path = m_path + QStringLiteral("/missing/below");
    }
    QString reason;
    QVERIFY(!Platform::ensurePrivateFolder(path, &reason));
    QVERIFY(!reason.isEmpty());
    if (planted == QLatin1String("foreign")) {
        struct stat info{};
        QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &info), 0);
        // A refusal must not take the folder over, even when running as root would allow it.
        QCOMPARE(info.st_uid, uid_t(4321)); // left as it was
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
    }
    QFile::remove(m_path);
    QDir(m_path).removeRecursively();
}

BRENNIX_TEST_MAIN_CORE(tst_PrivateFolder)
#include "tst_privatefolder.moc"
