/*
 * Answers the client library's queries from one JSON document, building new records from its
 * objects each time instead of keeping records between calls. A document comes in through
 * SetDocument, directly or by way of Load and LoadData, and replaces the held one only after
 * SiteCheck has accepted it whole, so a failed load leaves the earlier site in force. The readers
 * rely on that check: they look objects up by id and fall back to defaults for absent members.
 * PutUser sends a changed copy through the same gate, and Save writes the result out as a separate
 * step. No lock is taken here, so callers must serialize access.
 */
#include "sdk/varevover/ZyCSiteFile.h"

#include "sdk/dodazid/IVMSArray.h"
#include "sdk/dodazid/IVMSDataAlarmIn.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSDataEMAP.h"
#include "sdk/dodazid/IVMSDataEMAPNode.h"
#include "sdk/dodazid/IVMSDataGRP.h"
#include "sdk/dodazid/IVMSDataGRPAlarmInItem.h"
#include "sdk/dodazid/IVMSDataGRPVideoItem.h"
#include "sdk/dodazid/IVMSDataPanelGrid.h"
#include "sdk/dodazid/IVMSDataPanelLayout.h"
#include "sdk/dodazid/IVMSDataPanelVIEW.h"
#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/dodazid/IVMSList.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// First field of every stored hash. VerifyPassword refuses a hash with another scheme, so changing
// this text invalidates the passwords already in a site file.
const char* const HashScheme = "pbkdf2-sha256";

// A missing member or one of another type gives an empty array, which lets callers loop over it
// without testing first.
QJsonArray array(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toArray();
}

// A whole number from low to high, as JSON holds it (a double).
bool wholeNumber(const QJsonValue& value, double low, double high, double* out = nullptr)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The range test is negated as a whole so that a NaN, for which both comparisons are false, is
    // refused too.
    if (!(number >= low && number <= high) || std::floor(number) != number)
        return false;
    // Written on success only. LockDuration depends on this to keep its default when an entry does
    // not qualify.
    if (out)
        *out = number;
    return true;
}

// A record id, 0 for anything that is none (never a cast out of range).
unsigned int asId(const QJsonValue& value)
{
    double id = 0;
    // The range is tested before the cast because converting a double that does not fit is
    // undefined. So 7 gives 7, while 1.5, -1 and the text "7" give 0.
    return wholeNumber(value, 1, 4294967295.0, &id) ? static_cast<unsigned int>(id) : 0u;
}

unsigned int idOf(const QJsonValue& value)
{
    // A value that is not an object reads as an empty one, so it ends up as id 0 as well.
    return asId(value.toObject().value(QLatin1String("id")));
}

QByteArray utf8(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toString().toUtf8();
}

void fillBase(IVMSData* record, const QJsonObject& object)
{
    record->SetID(idOf(object));
    record->SetName(utf8(object, "name").constData());
}

// Where a channel or alarm input lives: its device, its object and its
// position on the device.
struct DeviceItem
{
    QJsonObject device;
    QJsonObject item;
    // Stays -1 when nothing was found. Callers test the index, not the two objects, to tell a
    // miss.
    int index = -1;
};

// The same names serve a device, where the arrays hold objects, and a group, where they hold bare
// ids. Any type but video yields the alarm inputs, so callers have to rule out other types
// beforehand.
const char* itemArrayName(unsigned int type)
{
    return type == VMS_TYPE_DEVICE_VIDEO ? "channels" : "alarmInputs";
}

// Plain search for a single record, stopping at the first match; queries over many ids use
// DeviceItems instead.
DeviceItem findDeviceItem(const QJsonObject& document, unsigned int type, unsigned int id)
{
    // Without this, id 0 would match an entry that has no valid id, since idOf gives 0 for those.
    if (!id)
        return {};
    for (const QJsonValue& device : array(document, "devices")) {
        const QJsonArray items = array(device.toObject(), itemArrayName(type));
        for (int i = 0; i < items.size(); ++i) {
            if (idOf(items[i]) == id)
                return {device.toObject(), items[i].toObject(), i};
        }
    }
    return {};
}

// Every channel and alarm input of the site by type and id, read once for
// all the groups and views of a query: a large site has 100,000 of them.
class DeviceItems
{
public:
    // The type sits in the upper 32 bits of the key because a channel and an alarm input may share
    // an id. Channel 5, of type 258, gets the key 258 * 4294967296 + 5 = 1108101562373.
    explicit DeviceItems(const QJsonObject& document)
    {
        for (const QJsonValue& device : array(document, "devices")) {
            for (unsigned int type : {unsigned(VMS_TYPE_DEVICE_VIDEO), unsigned(VMS_TYPE_DEVICE_ALARMIN)}) {
                const QJsonArray items = array(device.toObject(), itemArrayName(type));
                for (int i = 0; i < items.size(); ++i) {
                    // The first of equal ids counts, as when searching in file order.
                    const quint64 key = (quint64(type) << 32) | idOf(items[i]);
                    if (!m_items.contains(key))
                        m_items.insert(key, {device.toObject(), items[i].toObject(), i});
                }
            }
        }
    }
    DeviceItem find(unsigned int type, unsigned int id) const
    {
        // A miss gives a default DeviceItem, whose index is -1. Id 0 is turned away first, as the
        // constructor files entries without a valid id under it.
        return id ? m_items.value((quint64(type) << 32) | id) : DeviceItem();
    }

private:
    QHash<quint64, DeviceItem> m_items;
};

IVMSData* createDevice(const QJsonObject& object)
{
    IVMSDataDEV* device = IVMSDataDEV::CreateObject();
    fillBase(device, object);
    device->SetAltName(utf8(object, "altName").constData());
    device->SetUseAltName(object.value(QLatin1String("useAltName")).toBool());
    device->SetAddress(utf8(object, "address").constData());
    device->SetPort(object.value(QLatin1String("port")).toInt());
    // Both counts come from the lengths of the lists, so they agree with what ListDeviceItems
    // returns for the device.
    device->SetVideoChnCount(array(object, "channels").size());
    device->SetAlarmInCount(array(object, "alarmInputs").size());
    for (const QJsonValue& ability : array(object, "abilities"))
        device->SetSupport(ability.toInt(), true);
    // The mask is held as decimal text because a JSON number is a double, exact only up to 2^53,
    // and would lose bits of a 64-bit mask.
    device->SetDigitalMask(object.value(QLatin1String("digitalMask")).toString().toULongLong());
    device->SetDigitalRange(static_cast<uint16_t>(object.value(QLatin1String("digitalFirst")).toInt()),
                            static_cast<uint16_t>(object.value(QLatin1String("digitalBound")).toInt()));
    return device;
}

// A channel without an address of its own plays the software source of its name.
QByteArray streamUrl(const QJsonObject& channel)
{
    const QByteArray url = utf8(channel, "url");
    if (!url.isEmpty())
        return url;
    return "sim://" + QUrl::toPercentEncoding(channel.value(QLatin1String("name")).toString()) + "?ids=1";
}

unsigned int channelNumber(const DeviceItem& found)
{
    const QJsonValue number = found.item.value(QLatin1String("channel"));
    // The test is on the type, not the value, so an explicit channel 0 counts. Without a number
    // the position is used, counted from 0: the third entry of a device is channel 2.
    return static_cast<unsigned int>(number.isDouble() ? number.toInt() : found.index);
}

// Needs a found item (index 0 or more). Only the stream URL and access key are specific to video;
// the rest is set through the common base of both record classes.
IVMSData* createDeviceItem(unsigned int type, const DeviceItem& found)
{
    IVMSDataChannelBase* record;
    if (type == VMS_TYPE_DEVICE_VIDEO) {
        IVMSDataCHN* channel = IVMSDataCHN::CreateObject();
        channel->SetStreamURL(streamUrl(found.item).constData());
        channel->SetAccessKey(utf8(found.item, "accessKey").constData());
        record = channel;
    } else {
        record = IVMSDataAlarmIn::CreateObject();
    }
    fillBase(record, found.item);
    record->SetDevID(idOf(found.device));
    record->SetChannel(channelNumber(found));
    return record;
}

// Items come out with the video channels first, then the alarm inputs, each in the order of the
// group's own list. The group stores only ids, so names, devices and channel numbers are taken
// from the device's entry at the time of the query.
IVMSData* createGroup(const DeviceItems& deviceItems, const QJsonObject& object)
{
    IVMSDataGRP* group = IVMSDataGRP::CreateObject();
    fillBase(group, object);
    for (unsigned int type : {unsigned(VMS_TYPE_DEVICE_VIDEO), unsigned(VMS_TYPE_DEVICE_ALARMIN)}) {
        for (const QJsonValue& id : array(object, itemArrayName(type))) {
            const DeviceItem found = deviceItems.find(type, asId(id));
            // SiteCheck does not compare a group's ids with the devices, so an id that no device
            // has is dropped here and the rest of the group still loads.
            if (found.index < 0)
                continue;
            IVMSDataGRPItem* item;
            if (type == VMS_TYPE_DEVICE_VIDEO)
                item = IVMSDataGRPVideoItem::CreateObject();
            else
                item = IVMSDataGRPAlarmInItem::CreateObject();
            fillBase(item, found.item);
            item->SetDevID(idOf(found.device));
            item->SetChannel(channelNumber(found));
            group->AddItem(item);
            // Gives up the reference from CreateObject once the group has the item.
            item->Release();
        }
    }
    return group;
}

IVMSData* createView(const DeviceItems& deviceItems, const QJsonObject& object)
{
    IVMSDataPanelVIEW* view = IVMSDataPanelVIEW::CreateObject();
    fillBase(view, object);
    IVMSDataPanelLayout* layout = view->GetLayout();
    // An absent size counts as 1, the same default that SiteCheck::view uses when it limits
    // columns times rows.
    const int columns = qMax(1, object.value(QLatin1String("columns")).toInt(1));
    const int rows = qMax(1, object.value(QLatin1String("rows")).toInt(1));
    layout->SetWidth(columns);
    layout->SetHeight(rows);
    // The id is the number of positions, so 3 x 2 gives 6, and so does 2 x 3: it does not identify
    // the shape.
    layout->SetLayoutID(static_cast<unsigned int>(columns * rows));
    std::vector<PanelGridRect> cells;
    for (const QJsonValue& cell : array(object, "cells")) {
        const QJsonArray c = cell.toArray();
        if (c.size() == 4)
            cells.emplace_back(c[0].toInt(), c[1].toInt(), c[2].toInt(), c[3].toInt());
    }
    // A view without cells gets one for each position, row by row: 2 x 2 gives (0,0), (1,0),
    // (0,1), (1,1).
    if (cells.empty()) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                cells.emplace_back(c, r);
        }
    }
    layout->SetCoord(cells);

    for (const QJsonValue& id : array(object, "channels")) {
        const DeviceItem found = deviceItems.find(VMS_TYPE_DEVICE_VIDEO, asId(id));
        // An unknown channel leaves no blank grid behind; the grids after it move up by one in the
        // list.
        if (found.index < 0)
            continue;
        IVMSDataPanelGrid* grid = IVMSDataPanelGrid::CreateObject();
        fillBase(grid, found.item);
        grid->SetStreamURL(streamUrl(found.item).constData());
        grid->SetAccessKey(utf8(found.item, "accessKey").constData());
        // The grid has the channel's id twice, as its own record id from fillBase and as the
        // channel id.
        grid->SetChanID(idOf(found.item));
        grid->SetDevID(idOf(found.device));
        grid->m_nChannel = channelNumber(found);
        view->GetGrids()->Add(grid);
        grid->Release();
    }
    return view;
}

// The nodes are not part of the map's record; they are queried as a type of their own.
IVMSData* createMap(const QJsonObject& object)
{
    IVMSDataEMAP* map = IVMSDataEMAP::CreateObject();
    fillBase(map, object);
    return map;
}

IVMSData* createMapNode(const QJsonObject& object)
{
    IVMSDataEMAPNode* node = IVMSDataEMAPNode::CreateObject();
    fillBase(node, object);
    // Taken from the node's own member; the map whose list holds the node is not consulted.
    node->SetMapID(object.value(QLatin1String("mapId")).toInt());
    return node;
}

// Every object that stands for a record of the type, in file order.
QList<QJsonObject> objectsOf(const QJsonObject& document, unsigned int type)
{
    QList<QJsonObject> objects;
    auto take = [&objects](const QJsonArray& items) {
        for (const QJsonValue& item : items)
            objects.append(item.toObject());
    };
    switch (type) {
    case VMS_TYPE_DEVICE: take(array(document, "devices")); break;
    case VMS_TYPE_GROUP: take(array(document, "groups")); break;
    case VMS_TYPE_USER: take(array(document, "users")); break;
    case VMS_TYPE_VIEW: take(array(document, "views")); break;
    case VMS_TYPE_MAP: take(array(document, "maps")); break;
    // Nodes are nested in their maps, so they are flattened here: all nodes of the first map, then
    // those of the second, and so on.
    case VMS_TYPE_MAP_NODE:
        for (const QJsonValue& map : array(document, "maps"))
            take(array(map.toObject(), "nodes"));
        break;
    // Other types give an empty list, which makes CreateRecord return null for them.
    default: break;
    }
    return objects;
}

IVMSData* createFrom(const QJsonObject& document, unsigned int type, const QJsonObject& object,
                     std::unique_ptr<DeviceItems>& deviceItems)
{
    // The index is built at the first group or view and then kept in the caller's pointer, so a
    // list of 50 views scans the devices once and a list of devices never does. The pointer must
    // not outlive the query, because the index would not follow a changed document.
    if ((type == VMS_TYPE_GROUP || type == VMS_TYPE_VIEW) && !deviceItems)
        deviceItems.reset(new DeviceItems(document));
    switch (type) {
    case VMS_TYPE_DEVICE: return createDevice(object);
    case VMS_TYPE_GROUP: return createGroup(*deviceItems, object);
    case VMS_TYPE_USER: return ZyCSiteFile::CreateUser(object);
    case VMS_TYPE_VIEW: return createView(*deviceItems, object);
    case VMS_TYPE_MAP: return createMap(object);
    case VMS_TYPE_MAP_NODE: return createMapNode(object);
    default: return nullptr;
    }
}

// Keep in step with the switch in createFrom: a type accepted here but not built there would hand
// ListRecords a null record, which it adds and releases without a test.
bool isListedType(unsigned int type)
{
    switch (type) {
    case VMS_TYPE_DEVICE:
    case VMS_TYPE_GROUP:
    case VMS_TYPE_USER:
    case VMS_TYPE_VIEW:
    case VMS_TYPE_MAP:
    case VMS_TYPE_MAP_NODE:
        return true;
    default:
        return false;
    }
}


// The rules of ZyCSiteFile.h, checked once when a document comes in.
class SiteCheck
{
public:
    bool document(const QJsonObject& site);

    // Holds the reason of the first failure; checking stops there.
    QString error;

private:
    // Returns false so that a check can record its reason and leave in one statement.
    bool fail(const QString& reason)
    {
        error = reason;
        return false;
    }
    bool object(const QJsonObject& parent, const char* name, const QString& where, QJsonObject* out);
    bool list(const QJsonObject& parent, const char* name, const QString& where, QJsonArray* out);
    bool number(const QJsonObject& parent, const char* name, const QString& where, double low, double high);
    // parent's list name (where: the parent, for messages): every entry an
    // object whose id is unseen in ids; check(entry, where) runs on each.
    template<typename Check>
    bool records(const QJsonObject& parent, const char* name, const QString& where, const QString& what,
                 QSet<unsigned int>* ids, Check check);
    bool view(const QJsonObject& view, const QString& where);
};

bool SiteCheck::object(const QJsonObject& parent, const char* name, const QString& where, QJsonObject* out)
{
    const QJsonValue value = parent.value(QLatin1String(name));
    // An absent member is accepted and leaves the caller's empty object as it was. A member that
    // is present but null is not undefined, so it is refused below.
    if (value.isUndefined())
        return true;
    if (!value.isObject())
        return fail(QStringLiteral("%1\"%2\" is not an object").arg(where, QLatin1String(name)));
    *out = value.toObject();
    return true;
}

bool SiteCheck::list(const QJsonObject& parent, const char* name, const QString& where, QJsonArray* out)
{
    const QJsonValue value = parent.value(QLatin1String(name));
    if (value.isUndefined())
        return true;
    if (!value.isArray())
        return fail(QStringLiteral("%1\"%2\" is not a list").arg(where, QLatin1String(name)));
    *out = value.toArray();
    return true;
}

bool SiteCheck::number(const QJsonObject& parent, const char* name, const QString& where, double low, double high)
{
    const QJsonValue value = parent.value(QLatin1String(name));
    // Absent passes here too; the default is then up to whoever reads the member.
    if (value.isUndefined() || wholeNumber(value, low, high))
        return true;
    // Format 'f' without decimals prints large limits in full instead of in exponent form.
    return fail(QStringLiteral("%1\"%2\" is not a whole number from %3 to %4")
                    .arg(where, QLatin1String(name))
                    .arg(low, 0, 'f', 0)
                    .arg(high, 0, 'f', 0));
}

// The caller owns the id set and decides how far uniqueness reaches: one set passed for several
// parents makes ids unique across all of them. The prefix given to check grows with the nesting,
// as in "devices 3: channels 12: ".
template<typename Check>
bool SiteCheck::records(const QJsonObject& parent, const char* name, const QString& where, const QString& what,
                        QSet<unsigned int>* ids, Check check)
{
    QJsonArray entries;
    if (!list(parent, name, where, &entries))
        return false;
    for (const QJsonValue& entry : entries) {
        if (!entry.isObject())
            return fail(QStringLiteral("%1an entry of the %2 is not an object").arg(where, what));
        const QJsonObject record = entry.toObject();
        const unsigned int id = asId(record.value(QLatin1String("id")));
        if (!id)
            return fail(QStringLiteral("%1an entry of the %2 has no id from 1 to 4294967295").arg(where, what));
        if (ids->contains(id))
            return fail(QStringLiteral("two of the %1 have the id %2").arg(what).arg(id));
        ids->insert(id);
        if (!check(record, QStringLiteral("%1%2 %3: ").arg(where, what).arg(id)))
            return false;
    }
    return true;
}

bool SiteCheck::view(const QJsonObject& view, const QString& where)
{
    const int max = ZyCSiteFile::MaxViewCells;
    // Each side is limited before the two are multiplied below, so the product is formed from
    // bounded numbers only.
    if (!number(view, "columns", where, 1, max) || !number(view, "rows", where, 1, max))
        return false;
    const int columns = view.value(QLatin1String("columns")).toInt(1);
    const int rows = view.value(QLatin1String("rows")).toInt(1);
    if (columns * rows > max)
        return fail(QStringLiteral("%1%2 x %3 positions are more than %4").arg(where).arg(columns).arg(rows).arg(max));
    QJsonArray cells;
    if (!list(view, "cells", where, &cells))
        return false;
    if (cells.size() > max)
        return fail(QStringLiteral("%1more than %2 cells").arg(where).arg(max));
    for (const QJsonValue& cell : cells) {
        const QJsonArray c = cell.toArray();
        double x = 0, y = 0, width = 0, height = 0;
        // The order matters: x and y must have been read before they limit the width and height.
        // With 4 columns, a cell at column 3 may be 1 wide, so [3, 0, 2, 1] is refused. An entry
        // that is not a list has size 0 and fails at the first test.
        if (c.size() != 4 || !wholeNumber(c[0], 0, columns - 1, &x) || !wholeNumber(c[1], 0, rows - 1, &y)
            || !wholeNumber(c[2], 1, columns - x, &width) || !wholeNumber(c[3], 1, rows - y, &height))
            return fail(QStringLiteral("%1a cell is not [column, row, width, height] inside %2 x %3")
                            .arg(where)
                            .arg(columns)
                            .arg(rows));
    }
    return true;
}

// Only the members tested here are constrained; others pass unnoticed. References between records
// are not followed, which is why the group and view builders skip ids they cannot find.
bool SiteCheck::document(const QJsonObject& site)
{
    QJsonObject server;
    if (!object(site, "server", QString(), &server) || !number(server, "port", QStringLiteral("server: "), 1, 65535))
        return false;
    if (server.contains(QLatin1String("host")) && !server.value(QLatin1String("host")).isString())
        return fail(QStringLiteral("server: \"host\" is not a text"));

    QJsonObject lockout;
    QJsonArray durations;
    const QString inLockout = QStringLiteral("lockout: ");
    if (!object(site, "lockout", QString(), &lockout)
        || !number(lockout, "attempts", inLockout, 1, ZyCSiteFile::MaxLockAttempts)
        || !list(lockout, "durations", inLockout, &durations))
        return false;
    for (const QJsonValue& duration : durations) {
        // 0 is allowed and means a lock-out of no length.
        if (!wholeNumber(duration, 0, double(ZyCSiteFile::MaxLockSeconds)))
            return fail(QStringLiteral("lockout: a duration is not a whole number of seconds from 0 to %1")
                            .arg(ZyCSiteFile::MaxLockSeconds));
    }

    const auto any = [](const QJsonObject&, const QString&) { return true; };
    // One set for each kind, so device 5 and channel 5 can coexist. They are declared outside the
    // lambdas so that channels are compared across all devices: a channel is looked up by its id
    // alone, without its device.
    QSet<unsigned int> devices, channels, alarmInputs, groups, views, maps, nodes, users;
    const QString top;
    // The chain stops at the first false, so a later check cannot overwrite the error.
    const bool ok =
        records(site, "devices", top, QStringLiteral("devices"), &devices,
                [&](const QJsonObject& device, const QString& where) {
                    return records(device, "channels", where, QStringLiteral("channels"), &channels, any)
                        && records(device, "alarmInputs", where, QStringLiteral("alarm inputs"), &alarmInputs, any);
                })
        && records(site, "groups", top, QStringLiteral("groups"), &groups, any)
        && records(site, "views", top, QStringLiteral("views"), &views,
                   [this](const QJsonObject& record, const QString& where) { return view(record, where); })
        && records(site, "maps", top, QStringLiteral("maps"), &maps,
                   [&](const QJsonObject& map, const QString& where) {
                       return records(map, "nodes", where, QStringLiteral("map nodes"), &nodes, any);
                   })
        && records(site, "users", top, QStringLiteral("users"), &users, any);
    if (!ok)
        return false;

    // FindUser returns the first match, so a second user of the same name could not be reached by
    // it. The comparison is case-sensitive, and a missing name counts as an empty one, so at most
    // one user may lack a name.
    QSet<QString> names;
    for (const QJsonValue& user : site.value(QLatin1String("users")).toArray()) {
        const QString name = user.toObject().value(QLatin1String("name")).toString();
        if (names.contains(name))
            return fail(QStringLiteral("two users have the same name"));
        names.insert(name);
    }
    return true;
}

} // namespace

bool ZyCSiteFile::Check(const QJsonObject& document, QString* error)
{
    SiteCheck check;
    if (check.document(document))
        return true;
    // The caller's text is touched on failure only, and may be null.
    if (error)
        *error = check.error;
    return false;
}

bool ZyCSiteFile::SetDocument(const QJsonObject& document, QString* error)
{
    if (!Check(document, error))
        return false;
    m_document = document;
    return true;
}

bool ZyCSiteFile::Load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return LoadData(file.readAll(), error);
}

bool ZyCSiteFile::LoadData(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Covers both broken JSON and valid JSON whose top level is a list; the parse error tells the
    // two apart for the message.
    if (!document.isObject()) {
        if (error)
            *error = parseError.error == QJsonParseError::NoError ? QStringLiteral("not a JSON object")
                                                                   : parseError.errorString();
        return false;
    }
    return SetDocument(document.object(), error);
}

// QSaveFile writes to a temporary file and puts it in place of the old one at commit, so a failure
// at any earlier return leaves the old file whole.
bool ZyCSiteFile::Save(const QString& path, QString* error) const
{
    auto failed = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    struct stat before{};
    const bool existed = ::stat(QFile::encodeName(path).constData(), &before) == 0;
    // Looks at the mode bits rather than at what this process may do, so a file of mode 0444 is
    // refused even when running as root.
    if (existed && !(before.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return failed(QStringLiteral("the file is read-only"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // The new file takes the old one's place: it keeps its mode and owner
    // (the owner only where we may give it, as root).
    if (existed) {
        // The owner is set before the mode because changing the owner can clear the set-user and
        // set-group bits. Both happen before commit, so the file never appears under its path with
        // other rights.
        if (::geteuid() == 0 && ::fchown(file.handle(), before.st_uid, before.st_gid) != 0)
            return failed(QStringLiteral("cannot keep the file's owner"));
        // The mask drops the file type from st_mode: 0100640 becomes 0640.
        if (::fchmod(file.handle(), before.st_mode & 07777) != 0)
            return failed(QStringLiteral("cannot keep the file's mode"));
    }
    if (file.write(QJsonDocument(m_document).toJson(QJsonDocument::Indented)) < 0 || !file.commit())
        return failed(file.errorString());
    return true;
}

QString ZyCSiteFile::Host() const
{
    return m_document.value(QLatin1String("server")).toObject().value(QLatin1String("host")).toString();
}

int ZyCSiteFile::Port() const
{
    const int port = m_document.value(QLatin1String("server")).toObject().value(QLatin1String("port")).toInt();
    // 0 stands for no port, as when the site file leaves it out.
    return port >= 1 && port <= 65535 ? port : 0;
}

int ZyCSiteFile::LockAttempts() const
{
    const int attempts = m_document.value(QLatin1String("lockout")).toObject().value(QLatin1String("attempts")).toInt(3);
    return qBound(1, attempts, MaxLockAttempts);
}

// Returns milliseconds, though the file counts in seconds. Steps beyond the end of the list use
// its last entry: with durations [60, 120], step 3 gives index 2, is cut to 1 and yields 120000.
// Steps outside 1 to 3 are moved to the nearest of them.
qint64 ZyCSiteFile::LockDuration(int step) const
{
    static const qint64 defaults[] = {300, 900, 3600};
    const QJsonArray durations = array(m_document.value(QLatin1String("lockout")).toObject(), "durations");
    const int index = qBound(1, step, 3) - 1;
    double seconds = double(defaults[index]);
    if (!durations.isEmpty())
        wholeNumber(durations.at(qMin(index, durations.size() - 1)), 0, double(MaxLockSeconds), &seconds);
    // The cast comes first so that the multiplication is done in 64 bits.
    return static_cast<qint64>(seconds) * 1000;
}

QList<QJsonObject> ZyCSiteFile::Users() const
{
    return objectsOf(m_document, VMS_TYPE_USER);
}

// An empty object means there is no such user.
QJsonObject ZyCSiteFile::FindUser(const QString& name) const
{
    for (const QJsonObject& user : Users()) {
        if (user.value(QLatin1String("name")).toString() == name)
            return user;
    }
    return {};
}

QJsonObject ZyCSiteFile::FindUserByID(unsigned int id) const
{
    for (const QJsonObject& user : Users()) {
        if (idOf(user) == id)
            return user;
    }
    return {};
}

// Stores the object whole in place of the old one, so members the caller leaves out are lost;
// start from the stored user to change one member. A valid id decides which user is meant, and
// without one the name does. Returns the id used, or 0 when nothing was changed. Only the document
// in memory changes.
unsigned int ZyCSiteFile::PutUser(QJsonObject user)
{
    const QString name = user.value(QLatin1String("name")).toString();
    if (name.isEmpty())
        return 0;
    const QJsonValue given = user.value(QLatin1String("id"));
    unsigned int id = asId(given);
    // An absent id or 0 asks for a match by name. Anything else that is no valid id, such as -1 or
    // a text, is refused rather than taken for a new user.
    if (!id && !given.isUndefined() && given != QJsonValue(0))
        return 0;
    QJsonArray users = array(m_document, "users");
    unsigned int highest = 0;
    int at = -1;
    // Runs to the end even after a match, because the highest id is needed over all users.
    for (int i = 0; i < users.size(); ++i) {
        const QJsonObject stored = users[i].toObject();
        highest = qMax(highest, idOf(stored));
        if (at < 0 && (id ? idOf(stored) == id : stored.value(QLatin1String("name")).toString() == name))
            at = i;
    }
    if (!id) {
        if (at < 0 && highest == 4294967295u)
            return 0; // never wrap round to an id that means none
        // A new user gets the number after the highest: ids 1, 2 and 7 lead to 8. Gaps are not
        // filled.
        id = at >= 0 ? idOf(users[at]) : highest + 1;
    }
    // A double holds every 32-bit id exactly.
    user.insert(QStringLiteral("id"), static_cast<double>(id));
    if (at >= 0)
        users[at] = user;
    else
        users.append(user);
    QJsonObject changed = m_document;
    changed.insert(QStringLiteral("users"), users);
    // The full check runs again, so a rename to a name another user has is refused here and the
    // held document stays as it was.
    return SetDocument(changed) ? id : 0;
}

// Copies neither the password nor its hash into the record. A user without an account type becomes
// an operator.
IVMSDataUSR* ZyCSiteFile::CreateUser(const QJsonObject& object)
{
    IVMSDataUSR* user = IVMSDataUSR::CreateObject();
    fillBase(user, object);
    user->SetAccountType(object.value(QLatin1String("accountType")).toInt(IVMSDataUSR::AccountOperator));
    for (const QJsonValue& code : object.value(QLatin1String("authority")).toArray())
        user->GetAuthority().push_back(UserAuthority(code.toInt()));
    return user;
}

QString ZyCSiteFile::HashPassword(const QByteArray& passwordUtf8, int iterations)
{
    // Kept within the limits that VerifyPassword accepts, otherwise a hash made here could never
    // be verified.
    iterations = qBound(1, iterations, MaxIterations);
    QByteArray salt(16, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words from the system's generator. The fresh salt gives
    // equal passwords different hashes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passwordUtf8, salt, iterations, 32);
    // '$' does not occur in Base64, so VerifyPassword can split the text back into exactly four
    // parts.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(HashScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool ZyCSiteFile::VerifyPassword(const QString& hash, const QByteArray& passwordUtf8)
{
    const QStringList parts = hash.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(HashScheme))
        return false;
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // The upper limit bounds the work one stored hash can demand at a login. The size test also
    // has to precede the loop below, which indexes expected by the length of the key.
    if (!numeric || iterations < 1 || iterations > MaxIterations || salt.isEmpty() || expected.size() != 32)
        return false;
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passwordUtf8, salt, iterations, 32);
    unsigned char difference = 0;
    // Collects the differences over all bytes without stopping early, so the time taken does not
    // depend on where the first mismatch is.
    for (int i = 0; i < key.size(); ++i)
        difference |= static_cast<unsigned char>(key[i] ^ expected[i]);
    return key.size() == expected.size() && difference == 0;
}

IVMSData* ZyCSiteFile::CreateRecord(unsigned int type, unsigned int id) const
{
    // Channels and alarm inputs are nested in devices and have no top-level list, so objectsOf
    // cannot supply them.
    if (type == VMS_TYPE_DEVICE_VIDEO || type == VMS_TYPE_DEVICE_ALARMIN) {
        const DeviceItem found = findDeviceItem(m_document, type, id);
        return found.index < 0 ? nullptr : createDeviceItem(type, found);
    }
    std::unique_ptr<DeviceItems> deviceItems;
    for (const QJsonObject& object : objectsOf(m_document, type)) {
        if (idOf(object) == id)
            return createFrom(m_document, type, object, deviceItems);
    }
    return nullptr;
}

// Appends without clearing the list. -1 means a null list or a type that is not listed, including
// channels and alarm inputs; a listed type without records gives 0 and adds nothing.
int ZyCSiteFile::ListRecords(unsigned int type, IVMSList* list) const
{
    if (!list || !isListedType(type))
        return -1;
    std::unique_ptr<DeviceItems> deviceItems;
    for (const QJsonObject& object : objectsOf(m_document, type)) {
        IVMSData* record = createFrom(m_document, type, object, deviceItems);
        list->Add(record);
        // The list has taken its own reference, so the one from creation is dropped; without this
        // each record would leak.
        record->Release();
    }
    return 0;
}

int ZyCSiteFile::ListDeviceItems(unsigned int deviceId, unsigned int type, IVMSList* list) const
{
    if (!list || (type != VMS_TYPE_DEVICE_VIDEO && type != VMS_TYPE_DEVICE_ALARMIN))
        return -1;
    for (const QJsonValue& device : array(m_document, "devices")) {
        if (idOf(device) != deviceId)
            continue;
        const QJsonArray items = array(device.toObject(), itemArrayName(type));
        for (int i = 0; i < items.size(); ++i) {
            IVMSData* record = createDeviceItem(type, {device.toObject(), items[i].toObject(), i});
            list->Add(record);
            record->Release();
        }
        // A device with no items of the type still succeeds; -1 at the end means that no device
        // has the id.
        return 0;
    }
    return -1;
}
