#include "support/BrennixTest.h"

#include "video/AddressMask.h"

using namespace DURID;

class tst_AddressMask : public QObject
{
    Q_OBJECT
private slots:
    void masks_data();
    void masks();
};

void tst_AddressMask::masks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");

    QTest::newRow("user, password and token") << "rtsp://admin:secret@10.1.1.5:554/authen=abc123/ids=1"
                                              << "rtsp://10.1.1.5:554/authen=**/ids=1";
    QTest::newRow("no credentials") << "rtsp://10.1.1.5/ids=2" << "rtsp://10.1.1.5/ids=2";
    // The user info ends at the authority's last '@', as a URL parser reads it.
    QTest::newRow("'@' in the password") << "rtsp://u:p@ss@h/ids=1" << "rtsp://h/ids=1";
    QTest::newRow("'@' later in the path stays") << "rtsp://cam.example/clips/a@b.mp4"
                                                 << "rtsp://cam.example/clips/a@b.mp4";
    QTest::newRow("user only") << "rtsp://viewer@10.1.1.5/live" << "rtsp://10.1.1.5/live";
    QTest::newRow("token at the end, upper case") << "rtsp://h/live/AUTHEN=T0k3n" << "rtsp://h/live/AUTHEN=**";
    QTest::newRow("token before a query") << "rtsp://h/authen=T0k3n?ids=1" << "rtsp://h/authen=**?ids=1";
    QTest::newRow("token as a parameter") << "http://h/v.cgi?ids=1&authen=T0k3n" << "http://h/v.cgi?ids=1&authen=**";
    QTest::newRow("password parameters") << "http://h/v.cgi?user=op&password=Pa55&pwd=x1&ids=1"
                                         << "http://h/v.cgi?user=op&password=**&pwd=**&ids=1";
    QTest::newRow("key and token parameters") << "https://h/s?Token=abc&key=k1#frag" << "https://h/s?Token=**&key=**#frag";
    // A parameter merely ending in a secret's name is not one.
    QTest::newRow("monkey is no key") << "http://h/v?monkey=1&ids=2" << "http://h/v?monkey=1&ids=2";
    QTest::newRow("'?' in the password") << "http://admin:pa?ss@host:9000/longpolling" << "http://host:9000/longpolling";
    QTest::newRow("software stream with credentials") << "sim://op:pw@Gate%20north?ids=1" << "sim://Gate%20north?ids=1";
    QTest::newRow("two addresses in one text") << "from rtsp://a:b@h1/x to rtsp://c:d@h2/y"
                                               << "from rtsp://h1/x to rtsp://h2/y";
    QTest::newRow("a plain path") << "/recordings/gate.mp4" << "/recordings/gate.mp4";
    QTest::newRow("empty") << "" << "";
}

void tst_AddressMask::masks()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(AddressMask::Apply(address), shown);
    QCOMPARE(QString::fromStdString(AddressMask::Apply(address.toStdString())), shown);
}

BRENNIX_TEST_MAIN_CORE(tst_AddressMask)
#include "tst_addressmask.moc"
