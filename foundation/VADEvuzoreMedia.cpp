// Where recordings and snapshots go and what they are called, the save
// addresses handed to the player, resolution names, the default window split
// and the display set-up of a started player.
#include "foundation/VADEvuzore.h"

#include "foundation/Applicatioin.h"
#include "foundation/IniSettings.h"
#include "foundation/ZyCConfiguration.h"
#include "sdk/deruvi/CZyTime.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSDataGRPVideoItem.h"
#include "sdk/durodo/DuRodo.h"
#include "sdk/varevover/VaREvover.h"

#include <QDir>

// One value for the whole process, empty until SetTalkUrl first fills it.
std::string VADEvuzore::s_strTalk;

namespace {

// Null while there is no application object, so callers test the handle, or pass it to a helper
// that does, before asking the server anything.
void* serverHandle()
{
    DURID::Applicatioin* app = DURID::Applicatioin::GetApp();
    return app ? app->GetServer() : nullptr;
}

// A name from the site as one part of a file name or folder: it must not
// reach another folder, whatever the site holds.
QString safeName(const QString& name)
{
    QString safe = name;
    for (int i = 0; i < safe.size(); ++i) {
        const QChar c = safe.at(i);
        // The neighbours are read from name, not from safe, because safe already has earlier dots
        // replaced. In "a..b" the second dot would otherwise find '_' before it and survive; this
        // way the result is "a__b". A single dot, as in "v1.2", stays.
        const bool dotRun = c == QLatin1Char('.')
            && ((i > 0 && name.at(i - 1) == QLatin1Char('.')) || (i + 1 < name.size() && name.at(i + 1) == QLatin1Char('.')));
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control || dotRun)
            safe[i] = QLatin1Char('_');
    }
    // A lone "." has no neighbouring dot and passes the loop, yet as a path part it would mean the
    // current folder. ".." has become "__" by now, and an empty name stays empty.
    return safe == QLatin1String(".") ? QStringLiteral("_") : safe;
}

// The shown name of a device, empty when there is none.
QString deviceName(void* server, unsigned int id)
{
    if (!server)
        return QString();
    // The record belongs to this function: the name is taken out before Release, and Release is
    // reached whether or not the lookup succeeds.
    IVMSDataDEV* device = IVMSDataDEV::CreateObject();
    QString name;
    if (ZyCGetDev(server, id, device) == ZYC_OK)
        name = safeName(device->GetDisplayName().ToQString());
    device->Release();
    return name;
}

// The channel record of that id into channel; false when there is none.
bool fetchChannel(void* server, unsigned int id, IVMSDataCHN* channel)
{
    // The null test comes first, so the lookup never runs without a server. The caller created
    // channel and has to release it on either result.
    return server && ZyCGetChn(server, id, channel) == ZYC_OK;
}

QString recordingSuffix(int format)
{
    // The suffix carries its dot; getSaveUrl strips it again with mid(1). A number outside the
    // list gives an empty string, which leaves a file name without a suffix and an address without
    // a type and format.
    switch (format) {
    case 3:
        return QStringLiteral(".mp4");
    case 1:
        return QStringLiteral(".dav");
    case 2:
        return QStringLiteral(".avi");
    default:
        return QString();
    }
}

QString pictureSuffix(int format)
{
    // Numbered differently from the recording formats: 1 is ".bmp" here but ".dav" there, and 0 is
    // known only here. The two settings must not be exchanged.
    switch (format) {
    case 0:
        return QStringLiteral(".jpg");
    case 1:
        return QStringLiteral(".bmp");
    default:
        return QString();
    }
}

QString twoDigits(int value)
{
    // Two is the least width, not the greatest: 7 becomes "07", while 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The player splits its address at these characters.
QString escapeAddressValue(const QString& value)
{
    // '%' is escaped as well, so that a literal "%26" in a folder name becomes "%2526" and cannot
    // be taken for an escaped '&'. Each source character is handled once, which keeps the inserted
    // percent signs from being escaped again.
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '%':
            escaped += QLatin1String("%25");
            break;
        case '&':
            escaped += QLatin1String("%26");
            break;
        case '=':
            escaped += QLatin1String("%3D");
            break;
        case '?':
            escaped += QLatin1String("%3F");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

// Yields name, channel, stream, day and time joined by dashes: device "Gate", channel 3 and stream
// 1 start as "Gate-03-01-", followed by eight digits of day, a dash and six digits of time. An
// empty result means that no name could be made.
QString VADEvuzore::getSaveFileName(unsigned int device, unsigned int channel, streamType stream, CZyTime* time,
                                    bool video, bool playback, bool suffix)
{
    void* server = serverHandle();
    if (!time || !time->IsValid() || !server)
        return QString();
    IVMSData* record = ZyCGetVMSObject(server, VMS_TYPE_DEVICE, device);
    if (!record)
        return QString();
    QString name = record->GetName().ToQString();
    record->Release();
    // Colons are replaced here because safeName lets them through: "Gate:2" becomes "Gate-2".
    name.replace(QLatin1Char(':'), QLatin1Char('-'));

    // One pass over the pattern: a name holding "%2" stays as it is.
    QString fileName = QStringLiteral("%1-%2-%3-%4%5%6-%7%8%9")
                           .arg(safeName(name), twoDigits(int(channel)), twoDigits(int(stream)),
                                QStringLiteral("%1").arg(time->GetYear(), 4, 10, QLatin1Char('0')),
                                twoDigits(time->GetMonth()), twoDigits(time->GetDay()), twoDigits(time->GetHour()),
                                twoDigits(time->GetMinute()), twoDigits(time->GetSecond()));
    if (suffix) {
        ZyCConfiguration* config = ZyCConfiguration::GetZyCConfig();
        // The playback flag matters for recordings only, where it picks whose format setting
        // applies; pictures take theirs from the video options either way.
        if (video)
            fileName += recordingSuffix(playback ? config->GetPlaybackOption().recfmt : config->GetVideoOption().recfmt);
        else
            fileName += pictureSuffix(config->GetVideoOption().picfmt);
    }
    return fileName;
}

QString VADEvuzore::getSaveFileName(IVMSDataGRPVideoItem* item, CZyTime* time, bool video, bool playback,
                                    bool suffix)
{
    if (!item)
        return QString();
    // Time and server are checked by the overload called here; only the item has to be tested
    // beforehand.
    return getSaveFileName(item->GetDevID(), item->GetChannel(), static_cast<streamType>(item->GetStream()), time,
                           video, playback, suffix);
}

// Zero for device or channel leaves that folder level out, and so does a name that cannot be
// found, so the result is a usable path even without a server. With both names known it ends in
// "/LocalRecord/Gate/Door". Nothing is created on disk.
QString VADEvuzore::GetPreviewLocalRecordPath(unsigned int device, unsigned int channel)
{
    void* server = serverHandle();
    QString path = ZyCConfiguration::GetZyCConfig()->GetFileOption().videopath + QStringLiteral("/LocalRecord");
    if (device) {
        const QString name = deviceName(server, device);
        if (!name.isEmpty())
            path += QLatin1Char('/') + name;
    }
    if (channel) {
        IVMSDataCHN* record = IVMSDataCHN::CreateObject();
        const QString name = fetchChannel(server, channel, record) ? safeName(record->GetName().ToQString()) : QString();
        record->Release();
        if (!name.isEmpty())
            path += QLatin1Char('/') + name;
    }
    return path;
}

// The result is relative and ends in a slash; getSaveUrl puts the picture folder in front. Kind 0
// with device "Gate" and channel number 3 starts as "preview/Gate/3/", and an unknown kind merely
// drops the first part.
QString VADEvuzore::GetSnapshotPath(int kind, unsigned int device, unsigned int channel)
{
    void* server = serverHandle();
    QString path;
    if (kind == 0)
        path = QStringLiteral("preview/");
    else if (kind == 1)
        path = QStringLiteral("playback/");
    else if (kind == 2)
        path = QStringLiteral("record/");
    if (device) {
        const QString name = deviceName(server, device);
        if (!name.isEmpty())
            path += name + QLatin1Char('/');
    }
    // The argument is the id used for the lookup, while the folder gets the number held in the
    // record, not the channel's name as in GetPreviewLocalRecordPath.
    if (channel) {
        IVMSDataCHN* record = IVMSDataCHN::CreateObject();
        if (fetchChannel(server, channel, record))
            path += QString::number(record->GetChannel()) + QLatin1Char('/');
        record->Release();
    }
    // The day is that of the call, so a path kept past midnight still points to the previous day's
    // folder.
    CZyTime today;
    today.FillCurrentTime();
    path += QString::asprintf("%d-%02d-%02d/", today.GetYear(), today.GetMonth(), today.GetDay());
    return path;
}

QString VADEvuzore::getSaveUrl(bool record, unsigned int device, unsigned int channel)
{
    ZyCConfiguration* config = ZyCConfiguration::GetZyCConfig();
    QString address = QStringLiteral("filew://local");
    QString folder;
    if (record) {
        // With format 3 this gives "mp4", and the address continues with
        // "/type=rec&format=mp4&size=500".
        const QString format = recordingSuffix(config->GetVideoOption().recfmt).mid(1);
        if (!format.isEmpty())
            address += QStringLiteral("/type=rec&format=") + format;
        address += QStringLiteral("&size=500");
        folder = GetPreviewLocalRecordPath(device, channel);
    } else {
        const QString format = pictureSuffix(config->GetVideoOption().picfmt).mid(1);
        if (!format.isEmpty())
            address += QStringLiteral("/type=pic&format=") + format;
        folder = config->GetFileOption().imgpath + QLatin1Char('/') + GetSnapshotPath(0, device, channel);
    }
    // Only the folder is escaped, after its separators are converted; escaping the whole address
    // would destroy the '&' and '=' that divide its fields.
    return address + QStringLiteral("&pathname=") + escapeAddressValue(QDir::toNativeSeparators(folder));
}

QString VADEvuzore::GetResolutionRatio(int index)
{
    // The position is the index, so entries must not be sorted, removed or merged, even where a
    // name occurs twice. The two empty strings hold places 32 and 33 and keep "12M" at 34.
    static const char* const names[] = {
        "D1",     "HD1",    "BCIF",  "CIF",   "QCIF",   "VGA",    "QVGA",    "SVCD",          "4MP LiteS",
        "720P",   "1080P",  "5MP LiteS", "XVGA", "WXGA", "SXGA",  "WSXGA",   "USXGA",         "WUSXGA",
        "960P",   "960H",   "1080N", "3M",    "4M",     "5M",     "4X3_4M",  "4X3_5M",        "8M",
        "4M(2592x1520)", "D1_PAL", "4K", "3M", "720P",  "",       "",        "12M",
    };
    if (index < 0 || index >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QLatin1String(names[index]);
}

// Tries the table of exact sizes first, then the variants of 2560x1440, and finally spells the
// size out, so the result is not empty for an unlisted size: 1000 by 500 gives "1000x500".
QString VADEvuzore::GetResolutionRatio(int width, int height, int variant)
{
    struct Size
    {
        int width;
        int height;
        const char* name;
    };
    // Searched in order: the first match wins.
    static const Size sizes[] = {
        {1920, 1080, "1080P"}, {1920, 1200, "WUXGA"}, {1920, 2160, "8M Lite"},
        {960, 1080, nullptr}, // the installation may name it
        {960, 480, "960H"}, {960, 576, "960H"}, {928, 480, "960H"}, {928, 576, "960H"},
        {1280, 720, "720P"}, {1280, 800, "WXGA"}, {1280, 1024, "SXGA"}, {1280, 960, "960P"},
        {1280, 1440, "4M Lite"}, {1280, 1944, "5M Lite"},
        {704, 576, "D1"}, {704, 480, "D1"}, {720, 576, "D1"}, {720, 480, "D1"},
        {704, 288, "BCIF"}, {704, 240, "BCIF"}, {720, 288, "BCIF"}, {720, 240, "BCIF"},
        {352, 576, "HD1"}, {352, 480, "HD1"}, {352, 288, "CIF"}, {352, 240, "CIF"},
        {176, 144, "QCIF"}, {176, 120, "QCIF"},
        {640, 480, "VGA"}, {640, 1440, "4MP LiteS"}, {640, 1944, "5MP LiteS"},
        {320, 240, "QVGA"}, {480, 480, "SVCD"}, {160, 128, "QQVGA"}, {800, 592, "SVGA"}, {1024, 768, "XVGA"},
        {1600, 1024, "WSXGA"}, {1600, 1200, "UXGA"}, {2048, 1536, "3M"}, {2304, 1728, "4M(4:3)"},
        {2592, 1520, "4M(4:3)"}, {2592, 2048, "5M(4:3)"}, {2592, 1944, "5M(4:3)"},
        {3072, 1728, "5M"}, {3840, 2160, "8M"}, {4096, 2160, "4K"}, {4000, 3000, "12M"},
    };
    for (const Size& size : sizes) {
        if (size.width != width || size.height != height)
            continue;
        if (size.name)
            return QLatin1String(size.name);
        // Reached only for 960x1080, the entry with a null name. The file is read at each such
        // call, with "1080P Lite" as the fallback.
        IniSettings custom(QDir::currentPath() + QStringLiteral("/custom.ini"), "UTF8");
        return custom.text(QStringLiteral("MResolution/1080PLite"), QStringLiteral("1080P Lite"));
    }
    // This size is absent from the table because width and height alone do not settle its name. A
    // variant outside 0 to 2 falls through to "2560x1440".
    if (width == 2560 && height == 1440) {
        static const char* const variants[] = {"4M(16:9)", "4M(NRT)", "4M(RT)"};
        if (variant >= 0 && variant < 3)
            return QLatin1String(variants[variant]);
    }
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

DURID::DefaultPreviewGrid VADEvuzore::getDefaultWndSplit(int low, int high)
{
    // An empty or single-valued range needs no search: high is the answer.
    if (low >= high)
        return static_cast<DURID::DefaultPreviewGrid>(high);
    // Must stay in ascending order, since the first split inside the range is returned and is
    // meant to be the smallest: 7 to 12 gives 8. A range that holds none, such as 10 to 12, gives
    // high, here 12.
    static const int splits[] = {1, 4, 5, 6, 8, 9, 13, 16, 20, 25, 32, 36, 64, 128, 256};
    for (const int split : splits) {
        if (low <= split && split <= high)
            return static_cast<DURID::DefaultPreviewGrid>(split);
    }
    return static_cast<DURID::DefaultPreviewGrid>(high);
}

quint64 VADEvuzore::getGBtoByte(int gigabytes)
{
    // Widened before the shift, as 2 GB is already 2147483648 and exceeds an int. Negative input
    // gives 0; converted to unsigned it would become a huge size.
    return gigabytes < 0 ? 0 : quint64(gigabytes) << 30;
}

bool VADEvuzore::CheckIsDigitChannel(IVMSDataDEV* device, int channel)
{
    if (!device)
        return false;
    // The range test stands before the shift because shifting a 64-bit value by 64 or more, or by
    // a negative count, is undefined. A mask of 5 marks channels 0 and 2.
    if (device->IsSupport(IVMSDataDEV::AbilityDigitalMask))
        return channel >= 0 && channel < 64 && ((device->GetDigitalMask() >> channel) & 1u) != 0;
    // Without a mask the digital channels form one run whose upper bound is excluded: first 8 and
    // bound 16 mean 8 to 15, and equal values mean none.
    return channel >= device->GetDigitalFirst() && channel < device->GetDigitalBound();
}

void VADEvuzore::SetDisplayScale(void* player)
{
    if (!player)
        return;
    // Settings 1 and 2 share the player's mode 1 and differ only in the ratio passed. A setting
    // outside 0 to 3 leaves the player's scale untouched.
    switch (ZyCConfiguration::GetZyCConfig()->GetVideoOption().videoratio) {
    case 0:
        ZyPlayerSetDisplayScale(player, 0, 1.0f);
        break;
    case 1:
        ZyPlayerSetDisplayScale(player, 1, 16.0f / 9.0f);
        break;
    case 2:
        ZyPlayerSetDisplayScale(player, 1, 4.0f / 3.0f);
        break;
    case 3:
        ZyPlayerSetDisplayScale(player, 2, 1.0f);
        break;
    default:
        break;
    }
}

void VADEvuzore::SetShowSmart(void* player)
{
    // The setting is read at the call, so a later change reaches a player only when this is called
    // for it again.
    if (player)
        ZyPlayerEnableShowSmart(player, ZyCConfiguration::GetZyCConfig()->GetVideoOption().smartreg ? 1 : 0);
}

std::string VADEvuzore::GetTalkUrl()
{
    // Returned by value, so a later SetTalkUrl does not alter what the caller holds.
    return s_strTalk;
}

void VADEvuzore::SetTalkUrl(std::string url)
{
    // The parameter is this function's own copy, so moving from it leaves a string variable passed
    // by the caller intact.
    s_strTalk = std::move(url);
}
