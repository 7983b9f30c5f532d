#include "support/BrennixTest.h"

#include "LiveFixtures.h"

#include "foundation/VADEvuzore.h"
#include "sdk/durodo/DuRodo.h"
#include "video/GridView.h"
#include "video/VideoDisplayPanel2.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

using namespace DURID;
using namespace LiveFixtures;

namespace {

const std::string kGate = "rtsp://admin:S3cret@10.1.1.5:554/authen=T0k3n/ids=1";

// What OnDrawInstantMessage painted on black: nothing, the logo, or the
// overlay, whose text is in the panel's font colour (pure red here, so
// that only text has red without green or blue).
struct Drawn
{
    QString kind;
    int lines = 0;
};

Drawn paintOver(VideoDisplayPanel* panel, VideoGrid* cell, QSize size, int flags = -1)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        panel->OnDrawInstantMessage(&painter, image.rect(), cell, flags);
    }
    Drawn drawn;
    bool changed = false, inText = false;
    for (int y = 0; y < image.height(); ++y) {
        bool text = false;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            changed = changed || pixel != qRgb(0, 0, 0);
            text = text || (qRed(pixel) > 60 && qGreen(pixel) == 0 && qBlue(pixel) == 0);
        }
        if (text && !inText)
            ++drawn.lines;
        inText = text;
    }
    drawn.kind = drawn.lines ? QStringLiteral("overlay") : changed ? QStringLiteral("logo") : QStringLiteral("nothing");
    return drawn;
}

} // namespace

class tst_VideoDisplayPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void overlayOrLogo_data();
    void overlayOrLogo();
    void linesFitTheCell_data();
    void linesFitTheCell();
    void overlayLooks();
    void listeningFollowsSelection();
    void closingPanels();
    void loadingPicture();
    void noExchangeWhileLoading();

private:
    QTranslator m_translator;
};

void tst_VideoDisplayPanel::initTestCase()
{
    QVERIFY(BrennixTest::writeFile(VADEvuzore::GetModuleFileInformations() + QStringLiteral("/custom.ini"),
                                   "[UxColor]\nUX_Font=#ff0000\n"));
    const QString file = VADEvuzore::GetModuleFileInformations() + QStringLiteral("/Languages/English.qm");
    QVERIFY2(m_translator.load(file), qPrintable(file));
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void tst_VideoDisplayPanel::overlayOrLogo_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("lines");

    QTest::newRow("idle cell") << "idle" << "logo" << 0;
    QTest::newRow("stream switch pending") << "switching" << "nothing" << 0;
    // The device line, the error line and the address.
    QTest::newRow("disabled record without handle") << "disabled" << "overlay" << 3;
    QTest::newRow("start in flight") << "starting" << "nothing" << 0;
    QTest::newRow("failed start") << "failed" << "overlay" << 3;
    // A healthy picture says nothing of video lost.
    QTest::newRow("playing") << "playing" << "overlay" << 2;
    QTest::newRow("video lost") << "lost" << "overlay" << 3;
}

void tst_VideoDisplayPanel::overlayOrLogo()
{
    QFETCH(QString, state);
    QFETCH(QString, kind);
    QFETCH(int, lines);

    std::unique_ptr<TestClock> clock(state == QLatin1String("lost") ? new TestClock : nullptr);
    TD player;
    LiveHost<> host(PreviewGrid4);
    VideoGrid* cell = host.cell(0);
    if (state == QLatin1String("switching")) {
        playRecord(cell, "sim://lane?ids=1");
        QTRY_VERIFY(cell->GetPlayer());
        player.Hold(TD::Start);
        QCOMPARE(cell->SwitchStream(2), 0);
        QTRY_COMPARE(player.BlockedCount(TD::Start), 1);
        QVERIFY(cell->GetStreamStream());
    } else if (state == QLatin1String("disabled")) {
        Held<IVMSDataPanelGrid> record(makeRecord(kGate));
        record->m_bEnable = 0;
        cell->SetGridData(record.p);
        cell->OnRefresh(true);
        QCOMPARE(cell->GetErr(), int(VideoGrid::ErrorDeviceDisabled));
    } else if (state == QLatin1String("starting")) {
        player.Hold(TD::Start);
        playRecord(cell, kGate);
        cell->SetLoading(true);
        QVERIFY(player.WaitBlocked(TD::Start));
    } else if (state == QLatin1String("failed")) {
        player.SetResult(TD::Start, ZY_PLAYER_E_OFFLINE);
        playRecord(cell, kGate);
        QTRY_COMPARE(cell->GetErr(), int(ZY_PLAYER_E_OFFLINE));
    } else if (state != QLatin1String("idle")) {
        playRecord(cell, kGate);
        QTRY_VERIFY(cell->GetPlayer());
        player.FireDraw(cell->GetPlayer());
        if (clock) {
            clock->advance(10000);
            QTRY_VERIFY(cell->IsVideoLost());
        }
    }
    const Drawn drawn = paintOver(host.panel, cell, QSize(320, 180));
    QCOMPARE(drawn.kind, kind);
    QCOMPARE(drawn.lines, lines);
    player.Release(TD::Start);
}

void tst_VideoDisplayPanel::linesFitTheCell_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("lines");

    QTest::newRow("40 pixels: no room for the address") << 40 << 15 << 2;
    QTest::newRow("60 pixels: the address too") << 60 << 15 << 3;
    QTest::newRow("device line only") << 180 << 1 << 1;
    QTest::newRow("error line only") << 180 << 8 << 1;
    QTest::newRow("device and address") << 180 << 5 << 2;
}

void tst_VideoDisplayPanel::linesFitTheCell()
{
    QFETCH(int, height);
    QFETCH(int, flags);
    QFETCH(int, lines);

    TD player;
    LiveHost<> host(PreviewGrid4);
    VideoGrid* cell = host.cell(0);
    player.SetResult(TD::Start, ZY_PLAYER_E_LOGIN);
    playRecord(cell, kGate);
    QTRY_COMPARE(cell->GetErr(), int(ZY_PLAYER_E_LOGIN));
    QCOMPARE(paintOver(host.panel, cell, QSize(320, height), flags).lines, lines);
}

void tst_VideoDisplayPanel::overlayLooks()
{
    TD player;
    LiveHost<> host(PreviewGrid4);
    VideoGrid* cell = host.cell(1);
    player.SetResult(TD::Start, ZY_PLAYER_E_LOGIN);
    playRecord(cell, kGate);
    QTRY_COMPARE(cell->GetErr(), int(ZY_PLAYER_E_LOGIN));
    // For a look: the overlay of a failed login, the address shown without
    // its credentials.
    QVERIFY(!BrennixTest::grabToPng(&host.widget, QStringLiteral("videodisplaypanel-login-failed")).isEmpty());
}

void tst_VideoDisplayPanel::listeningFollowsSelection()
{
    TD player;
    LiveHost<> first(PreviewGrid4), second(PreviewGrid4);
    first.panel->SetSupportListen(true);
    second.panel->SetSupportListen(true);
    QSignalSpy selected(second.panel, &VideoDisplayPanel::signalSelectView);
    auto play = [&](VideoGrid* cell, const std::string& url, bool listen) {
        Held<IVMSDataPanelGrid> record(makeRecord(url, IVMSDataPanelGrid::StreamMain, "", 5, 9));
        record->m_bListen = listen;
        cell->SetGridData(record.p);
        cell->OnRefresh(true);
    };
    play(first.cell(1), "sim://a", true);
    play(second.cell(2), "sim://b", true);
    play(second.cell(3), "sim://c", false);
    QTRY_VERIFY(first.cell(1)->GetPlayer() && second.cell(2)->GetPlayer() && second.cell(3)->GetPlayer());
    void* a = first.cell(1)->GetPlayer();
    void* b = second.cell(2)->GetPlayer();
    void* c = second.cell(3)->GetPlayer();
    auto listens = [&](void* handle) {
        QList<int> out;
        for (const TD::Record& record : player.Calls(TD::Listen))
            if (record.handle == handle)
                out << record.argument;
        return out;
    };

    first.panel->OnSelectGrid(1);
    QCOMPARE(listens(a), QList<int>{1});
    // The last selected cell is shared by the panels: selecting in the other
    // one moves the audio there.
    second.panel->OnSelectGrid(2);
    QCOMPARE(listens(a), (QList<int>{1, 0}));
    QCOMPARE(listens(b), QList<int>{1});
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.last().at(0).toUInt(), 5u);
    QCOMPARE(selected.last().at(1).toUInt(), 9u);
    // A record that does not ask for audio gets none.
    second.panel->OnSelectGrid(3);
    QCOMPARE(listens(b), (QList<int>{1, 0}));
    QCOMPARE(listens(c), QList<int>{});
}

void tst_VideoDisplayPanel::closingPanels()
{
    TD player;
    LiveHost<> host(PreviewGrid16, 32);
    for (int i = 0; i < 32; ++i) {
        Held<IVMSDataPanelGrid> record(makeRecord("sim://cam" + std::to_string(i)));
        host.cell(i)->SetGridData(record.p);
        host.cell(i)->StartPlay();
    }
    QTRY_COMPARE(player.LiveHandles(), 32);
    QCOMPARE(host.panel->NavigatePage(2, false), 2);
    // Closing the panel closes the first page's positions, as it always did.
    host.panel->ClosePanel();
    QTRY_COMPARE(player.LiveHandles(), 16);
    for (int i = 0; i < 32; ++i)
        QCOMPARE(bool(host.cell(i)->GetPlayer()), i >= 16);
    // Closing all closes every cell, whichever page it is on.
    host.panel->CloseAllPanel();
    QTRY_COMPARE(player.LiveHandles(), 0);
}

void tst_VideoDisplayPanel::loadingPicture()
{
    TD player;
    LiveHost<VideoDisplayPanel2> host(PreviewGrid4);
    VideoGrid* cell = host.cell(0);
    QPixmap spinner(24, 24);
    spinner.fill(Qt::green);
    host.panel->SetGridAnimationPix(spinner);

    const int start = host.panel->Angle();
    QTRY_VERIFY(host.panel->Angle() != start);
    QCOMPARE((host.panel->Angle() - start + 360) % 15, 0);

    cell->SetLoading(true);
    int paints = 0;
    struct PaintCounter : QObject
    {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            *count += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    counter.count = &paints;
    cell->GetPlayView()->installEventFilter(&counter);
    // The timer turns and repaints the picture; nothing else repaints it.
    QTRY_VERIFY(paints >= 3);
    cell->GetPlayView()->removeEventFilter(&counter);

    QImage image(QSize(100, 100), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    host.panel->OnDrawInstantMessage(&painter, image.rect(), cell, -1);
    painter.end();
    QCOMPARE(image.pixel(50, 50), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(5, 5), qRgb(0, 0, 0));
}

void tst_VideoDisplayPanel::noExchangeWhileLoading()
{
    TD player;
    LiveHost<VideoDisplayPanel2> host(PreviewGrid4);
    VideoGrid* a = host.cell(0);
    VideoGrid* b = host.cell(1);
    b->SetLoading(true);
    host.panel->OnExchangeGrid(a, b);
    QCOMPARE(a->Index(), 0);
    b->SetLoading(false);
    host.panel->OnExchangeGrid(a, b);
    QCOMPARE(a->Index(), 1);
    QCOMPARE(b->Index(), 0);
}

BRENNIX_TEST_MAIN(tst_VideoDisplayPanel)
#include "tst_videodisplaypanel.moc"
