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
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrl>

#include <memory>

namespace {

const char* const HashScheme = "pbkdf2-sha256";

QJsonArray array(const QJsonObject& object, const char* name)
{
    return object.value(QLatin1String(name)).toArray();
}

unsigned int idOf(const QJsonValue& value)
{
    return static_cast<unsigned int>(value.toObject().value(QLatin1String("id")).toDouble());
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
    int index = -1;
};

const char* itemArrayName(unsigned int type)
{
    return type == VMS_TYPE_DEVICE_VIDEO ? "channels" : "alarmInputs";
}

DeviceItem findDeviceItem(const QJsonObject& document, unsigned int type, unsigned int id)
{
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
        return m_items.value((quint64(type) << 32) | id);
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
    device->SetVideoChnCount(array(object, "channels").size());
    device->SetAlarmInCount(array(object, "alarmInputs").size());
    for (const QJsonValue& ability : array(object, "abilities"))
        device->SetSupport(ability.toInt(), true);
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
    return static_cast<unsigned int>(number.isDouble() ? number.toInt() : found.index);
}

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

IVMSData* createGroup(const DeviceItems& deviceItems, const QJsonObject& object)
{
    IVMSDataGRP* group = IVMSDataGRP::CreateObject();
    fillBase(group, object);
    for (unsigned int type : {unsigned(VMS_TYPE_DEVICE_VIDEO), unsigned(VMS_TYPE_DEVICE_ALARMIN)}) {
        for (const QJsonValue& id : array(object, itemArrayName(type))) {
            const DeviceItem found = deviceItems.find(type, static_cast<unsigned int>(id.toDouble()));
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
    const int columns = qMax(1, object.value(QLatin1String("columns")).toInt(1));
    const int rows = qMax(1, object.value(QLatin1String("rows")).toInt(1));
    layout->SetWidth(columns);
    layout->SetHeight(rows);
    layout->SetLayoutID(static_cast<unsigned int>(columns * rows));
    std::vector<PanelGridRect> cells;
    for (const QJsonValue& cell : array(object, "cells")) {
        const QJsonArray c = cell.toArray();
        if (c.size() == 4)
            cells.emplace_back(c[0].toInt(), c[1].toInt(), c[2].toInt(), c[3].toInt());
    }
    if (cells.empty()) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                cells.emplace_back(c, r);
        }
    }
    layout->SetCoord(cells);

    for (const QJsonValue& id : array(object, "channels")) {
        const DeviceItem found = deviceItems.find(VMS_TYPE_DEVICE_VIDEO, static_cast<unsigned int>(id.toDouble()));
        if (found.index < 0)
            continue;
        IVMSDataPanelGrid* grid = IVMSDataPanelGrid::CreateObject();
        fillBase(grid, found.item);
        grid->SetStreamURL(streamUrl(found.item).constData());
        grid->SetAccessKey(utf8(found.item, "accessKey").constData());
        grid->SetChanID(idOf(found.item));
        grid->SetDevID(idOf(found.device));
        grid->m_nChannel = channelNumber(found);
        view->GetGrids()->Add(grid);
        grid->Release();
    }
    return view;
}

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
    case VMS_TYPE_MAP_NODE:
        for (const QJsonValue& map : array(document, "maps"))
            take(array(map.toObject(), "nodes"));
        break;
    default: break;
    }
    return objects;
}

IVMSData* createFrom(const QJsonObject& document, unsigned int type, const QJsonObject& object,
                     std::unique_ptr<DeviceItems>& deviceItems)
{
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

} // namespace

bool ZyCSiteFile::Load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = parseError.error == QJsonParseError::NoError ? QStringLiteral("not a JSON object")
                                                                   : parseError.errorString();
        return false;
    }
    m_document = document.object();
    return true;
}

bool ZyCSiteFile::Save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(m_document).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString ZyCSiteFile::Host() const
{
    return m_document.value(QLatin1String("server")).toObject().value(QLatin1String("host")).toString();
}

int ZyCSiteFile::Port() const
{
    return m_document.value(QLatin1String("server")).toObject().value(QLatin1String("port")).toInt();
}

int ZyCSiteFile::LockAttempts() const
{
    const int attempts = m_document.value(QLatin1String("lockout")).toObject().value(QLatin1String("attempts")).toInt(3);
    return qMax(1, attempts);
}

qint64 ZyCSiteFile::LockDuration(int step) const
{
    static const qint64 defaults[] = {300, 900, 3600};
    const QJsonArray durations = array(m_document.value(QLatin1String("lockout")).toObject(), "durations");
    const int index = qBound(1, step, 3) - 1;
    qint64 seconds = defaults[index];
    if (!durations.isEmpty())
        seconds = static_cast<qint64>(durations.at(qMin(index, durations.size() - 1)).toDouble());
    return qMax<qint64>(0, seconds) * 1000;
}

QList<QJsonObject> ZyCSiteFile::Users() const
{
    return objectsOf(m_document, VMS_TYPE_USER);
}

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

unsigned int ZyCSiteFile::PutUser(QJsonObject user)
{
    const QString name = user.value(QLatin1String("name")).toString();
    if (name.isEmpty())
        return 0;
    QJsonArray users = array(m_document, "users");
    unsigned int id = idOf(user);
    unsigned int highest = 0;
    int at = -1;
    for (int i = 0; i < users.size(); ++i) {
        const QJsonObject stored = users[i].toObject();
        highest = qMax(highest, idOf(stored));
        if (id ? idOf(stored) == id : stored.value(QLatin1String("name")).toString() == name)
            at = i;
    }
    if (!id)
        id = at >= 0 ? idOf(users[at]) : highest + 1;
    user.insert(QStringLiteral("id"), static_cast<double>(id));
    if (at >= 0)
        users[at] = user;
    else
        users.append(user);
    m_document.insert(QStringLiteral("users"), users);
    return id;
}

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
    iterations = qBound(1, iterations, MaxIterations);
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passwordUtf8, salt, iterations, 32);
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
    if (!numeric || iterations < 1 || iterations > MaxIterations || salt.isEmpty() || expected.size() != 32)
        return false;
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, passwordUtf8, salt, iterations, 32);
    unsigned char difference = 0;
    for (int i = 0; i < key.size(); ++i)
        difference |= static_cast<unsigned char>(key[i] ^ expected[i]);
    return key.size() == expected.size() && difference == 0;
}

IVMSData* ZyCSiteFile::CreateRecord(unsigned int type, unsigned int id) const
{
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

int ZyCSiteFile::ListRecords(unsigned int type, IVMSList* list) const
{
    if (!list || !isListedType(type))
        return -1;
    std::unique_ptr<DeviceItems> deviceItems;
    for (const QJsonObject& object : objectsOf(m_document, type)) {
        IVMSData* record = createFrom(m_document, type, object, deviceItems);
        list->Add(record);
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
        return 0;
    }
    return -1;
}
