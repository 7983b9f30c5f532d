/*
 * A JSON value as a tree of nodes that own their children, so a caller can hold a pointer to a
 * child and change it in place. Parsing and writing go through Qt: SetJsonValue builds the tree
 * from a QJsonValue and ToJsonValue turns it back, both recursively. An Undefined node is a blank
 * that takes its type from first use, through Create or a setter. The named getters and setters
 * find the child and hand over to its unnamed ones, and the Exchange overloads use one call for
 * both reading and writing, chosen by the write flag.
 */
#include "sdk/deruvi/IZyJsonNode.h"

#include <cmath>
#include <limits>
#include <utility>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>

#include "sdk/deruvi/CZyString.h"

// Children are held as nodes of their own (not as QJsonValue copies) so a
// child pointer can be written through; Qt's classes do the text.
struct IZyJsonNode::Private
{
    // Decides which of the fields below carries the value; reset puts the others back to their
    // defaults.
    Type type = Undefined;
    bool boolean = false;
    // For a Number, picks integer or real. Integers are kept apart because a double is exact only
    // up to 2^53.
    bool isInteger = true;
    qint64 integer = 0;
    double real = 0;
    QString text;
    // Kept in the order of insertion and searched from the front. The children sit behind
    // unique_ptr, so their addresses stay the same when the vector grows, and pointers given out
    // by GetChild live until the child is removed or this node is reset.
    std::vector<std::pair<std::string, std::unique_ptr<IZyJsonNode>>> members;
    std::vector<std::unique_ptr<IZyJsonNode>> items;

    // The one way a node changes type. It deletes all children, so pointers into the subtree are
    // dead afterwards.
    void reset(Type newType)
    {
        type = newType;
        boolean = false;
        isInteger = true;
        integer = 0;
        real = 0;
        text.clear();
        members.clear();
        items.clear();
    }

    IZyJsonNode* member(const char* name) const
    {
        // A node of another type has no named children, so lookups on it just find nothing.
        if (type != Object || !name)
            return nullptr;
        for (const auto& m : members) {
            if (m.first == name)
                return m.second.get();
        }
        return nullptr;
    }
};

IZyJsonNode::IZyJsonNode()
    : d(new Private)
{
}

IZyJsonNode::IZyJsonNode(const QJsonValue& value)
    : d(new Private)
{
    SetJsonValue(value);
}

IZyJsonNode::IZyJsonNode(const IZyJsonNode& other)
    : d(new Private)
{
    *this = other;
}

IZyJsonNode& IZyJsonNode::operator=(const IZyJsonNode& other)
{
    // Without this test the reset below would wipe the source as well. For the same reason other
    // must not be a node below this one: it would be freed before it is copied.
    if (this == &other)
        return *this;
    d->reset(other.d->type);
    d->boolean = other.d->boolean;
    d->isInteger = other.d->isInteger;
    d->integer = other.d->integer;
    d->real = other.d->real;
    d->text = other.d->text;
    // Children are cloned through the copy constructor, which comes back here for each level, so
    // the two trees share no nodes.
    for (const auto& m : other.d->members)
        d->members.emplace_back(m.first, std::make_unique<IZyJsonNode>(*m.second));
    for (const auto& item : other.d->items)
        d->items.push_back(std::make_unique<IZyJsonNode>(*item));
    return *this;
}

IZyJsonNode::~IZyJsonNode() = default;

IZyJsonNode::Type IZyJsonNode::GetType() const
{
    return d->type;
}

// Gives a blank node its type, and otherwise only reports whether the type already matches. A node
// with content, even Null, is never converted, which is why GetChild, GetAt and Append can call
// this without losing data.
bool IZyJsonNode::Create(Type type)
{
    if (d->type == Undefined)
        d->reset(type);
    return d->type == type;
}

void IZyJsonNode::Clear()
{
    d->reset(Undefined);
}

bool IZyJsonNode::Parse(const char* text, int length)
{
    if (!text)
        return false;
    const QByteArray bytes = length < 0 ? QByteArray(text) : QByteArray(text, length);
    // Wrapping lets a bare value ("3", "\"a\"") parse as well as a container.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + bytes + "]", &error);
    // The size test refuses what the added brackets would let through: empty text gives an array
    // of 0 elements, and "1,2" one of 2. The node is still untouched at this point, so a failed
    // parse keeps the old content.
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return false;
    SetJsonValue(document.array().at(0));
    return true;
}

std::string IZyJsonNode::ToJson(bool indented) const
{
    const QJsonDocument::JsonFormat format = indented ? QJsonDocument::Indented : QJsonDocument::Compact;
    switch (d->type) {
    case Undefined:
        return std::string();
    case Object:
        // Qt ends indented text with a newline; trimmed takes it off.
        return QJsonDocument(ToJsonValue().toObject()).toJson(format).trimmed().toStdString();
    case Array:
        return QJsonDocument(ToJsonValue().toArray()).toJson(format).trimmed().toStdString();
    default: {
        // A bare value: write it inside an array and take the brackets off.
        const QByteArray wrapped = QJsonDocument(QJsonArray{ToJsonValue()}).toJson(QJsonDocument::Compact);
        // The number 3 is written as "[3]", and mid(1, 1) leaves "3". The indented flag makes no
        // difference to a bare value.
        return wrapped.mid(1, wrapped.size() - 2).toStdString();
    }
    }
}

int IZyJsonNode::ToJson(CZyString* out, bool indented) const
{
    if (!out)
        return -1;
    *out = ToJson(indented);
    // An Undefined node has no JSON text: out is then empty and the result is -1.
    return d->type == Undefined ? -1 : 0;
}

QJsonValue IZyJsonNode::ToJsonValue() const
{
    switch (d->type) {
    case Undefined:
        return QJsonValue(QJsonValue::Undefined);
    case Null:
        return QJsonValue(QJsonValue::Null);
    case Bool:
        return QJsonValue(d->boolean);
    case Number:
        return d->isInteger ? QJsonValue(d->integer) : QJsonValue(d->real);
    case String:
        return QJsonValue(d->text);
    case Array: {
        // A blank item is written as null rather than left out, since dropping it would shift the
        // index of each item after it.
        QJsonArray array;
        for (const auto& item : d->items)
            array.append(item->d->type == Undefined ? QJsonValue(QJsonValue::Null) : item->ToJsonValue());
        return array;
    }
    case Object: {
        // QJsonObject sorts its keys, so the text comes out in key order and not in the order the
        // members were added.
        QJsonObject object;
        for (const auto& m : d->members) {
            if (m.second->d->type != Undefined) // a member created but never set is left out
                object.insert(QString::fromStdString(m.first), m.second->ToJsonValue());
        }
        return object;
    }
    }
    return QJsonValue();
}

// Replaces whatever the node held, type included. Array items and object members are built with
// the QJsonValue constructor, which calls this again one level down.
void IZyJsonNode::SetJsonValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        d->reset(Undefined);
        break;
    case QJsonValue::Null:
        d->reset(Null);
        break;
    case QJsonValue::Bool:
        d->reset(Bool);
        d->boolean = value.toBool();
        break;
    case QJsonValue::Double: {
        d->reset(Number);
        const QVariant variant = value.toVariant();
        // The variant's type tells whether Qt holds the number as an integer; then the 64-bit
        // value is taken over as it is, and otherwise the double.
        if (variant.type() == QVariant::LongLong || variant.type() == QVariant::Int) {
            d->isInteger = true;
            d->integer = variant.toLongLong();
        } else {
            d->isInteger = false;
            d->real = value.toDouble();
        }
        break;
    }
    case QJsonValue::String:
        d->reset(String);
        d->text = value.toString();
        break;
    case QJsonValue::Array: {
        d->reset(Array);
        const QJsonArray array = value.toArray();
        for (const QJsonValue& item : array)
            d->items.push_back(std::make_unique<IZyJsonNode>(item));
        break;
    }
    case QJsonValue::Object: {
        d->reset(Object);
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            d->members.emplace_back(it.key().toStdString(), std::make_unique<IZyJsonNode>(it.value()));
        break;
    }
    }
}

// Finds a member or, with create, adds a blank one. Calls can be chained: on a blank node,
// GetChild("a", true)->GetChild("b", true)->SetInt64(1) builds {"a":{"b":1}}. An existing member
// is returned as it is, whatever its type.
IZyJsonNode* IZyJsonNode::GetChild(const char* name, bool create)
{
    if (!name)
        return nullptr;
    if (IZyJsonNode* child = d->member(name))
        return child;
    // A blank node becomes an object here; an array or a plain value makes Create fail, and the
    // caller gets null instead of losing that content.
    if (!create || !Create(Object))
        return nullptr;
    d->members.emplace_back(name, std::make_unique<IZyJsonNode>());
    return d->members.back().second.get();
}

const IZyJsonNode* IZyJsonNode::GetChild(const char* name) const
{
    return d->member(name);
}

bool IZyJsonNode::GetChild(IZyJsonNode*& child, const char* name, bool create)
{
    // Assigned on failure too, so child never keeps an earlier pointer.
    child = GetChild(name, create);
    return child != nullptr;
}

bool IZyJsonNode::HasChild(const char* name) const
{
    return d->member(name) != nullptr;
}

bool IZyJsonNode::RemoveChild(const char* name)
{
    if (d->type != Object || !name)
        return false;
    for (auto it = d->members.begin(); it != d->members.end(); ++it) {
        if (it->first == name) {
            // Deletes the whole subtree; pointers to the removed child or to anything below it
            // must not be used again.
            d->members.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> IZyJsonNode::GetChildNames() const
{
    // Names come in insertion order; for a node that is no object the list is empty.
    std::vector<std::string> names;
    for (const auto& m : d->members)
        names.push_back(m.first);
    return names;
}

int IZyJsonNode::GetCount() const
{
    if (d->type == Array)
        return static_cast<int>(d->items.size());
    // Members that were created but never set are counted here, although ToJsonValue leaves them
    // out.
    if (d->type == Object)
        return static_cast<int>(d->members.size());
    return 0;
}

// Returns the item at index or, with create, grows the array until that index exists. Only a blank
// node or an array can grow.
IZyJsonNode* IZyJsonNode::GetAt(int index, bool create)
{
    if (index < 0)
        return nullptr;
    if (d->type == Array && index < static_cast<int>(d->items.size()))
        return d->items[static_cast<size_t>(index)].get();
    if (!create || !Create(Array))
        return nullptr;
    // Fills the gap with blank items: an array of 1 item asked for index 3 gets three more, and
    // those never set are written as null.
    while (static_cast<int>(d->items.size()) <= index)
        d->items.push_back(std::make_unique<IZyJsonNode>());
    return d->items[static_cast<size_t>(index)].get();
}

const IZyJsonNode* IZyJsonNode::GetAt(int index) const
{
    if (d->type != Array || index < 0 || index >= static_cast<int>(d->items.size()))
        return nullptr;
    return d->items[static_cast<size_t>(index)].get();
}

bool IZyJsonNode::GetChild(IZyJsonNode*& child, int index, bool create)
{
    child = GetAt(index, create);
    return child != nullptr;
}

IZyJsonNode* IZyJsonNode::Append()
{
    // Works on a blank node or an array and gives null for other types. The new item is blank
    // until the caller sets it.
    if (!Create(Array))
        return nullptr;
    d->items.push_back(std::make_unique<IZyJsonNode>());
    return d->items.back().get();
}

bool IZyJsonNode::RemoveAt(int index)
{
    if (d->type != Array || index < 0 || index >= static_cast<int>(d->items.size()))
        return false;
    // The items behind it move down by one index, but their nodes stay where they are, so pointers
    // to them remain good.
    d->items.erase(d->items.begin() + index);
    return true;
}

bool IZyJsonNode::GetBool(bool def) const
{
    // Nothing is converted between types: the number 1 or the string "true" gives def.
    return d->type == Bool ? d->boolean : def;
}

qint64 IZyJsonNode::GetInt64(qint64 def) const
{
    if (d->type != Number)
        return def;
    if (d->isInteger)
        return d->integer;
    // Casting a double outside the qint64 range is undefined in C++. The limit of 9.2e18 lies just
    // below 2^63, about 9.223e18, so NaN, infinities and values that large in either direction
    // give def.
    if (!std::isfinite(d->real) || std::fabs(d->real) >= 9.2e18)
        return def;
    // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<qint64>(d->real);
}

double IZyJsonNode::GetDouble(double def) const
{
    if (d->type != Number)
        return def;
    // An integer beyond 2^53 may be rounded to the nearest double.
    return d->isInteger ? static_cast<double>(d->integer) : d->real;
}

std::string IZyJsonNode::GetString(const std::string& def) const
{
    // The result is UTF-8, whatever the locale.
    return d->type == String ? d->text.toStdString() : def;
}

QString IZyJsonNode::GetQString(const QString& def) const
{
    return d->type == String ? d->text : def;
}

// Unlike Create, this and the other unnamed setters accept a node of any type: they reset it
// first, which deletes its children.
void IZyJsonNode::SetNull()
{
    d->reset(Null);
}

void IZyJsonNode::SetBool(bool value)
{
    d->reset(Bool);
    d->boolean = value;
}

void IZyJsonNode::SetInt64(qint64 value)
{
    d->reset(Number);
    d->isInteger = true;
    d->integer = value;
}

void IZyJsonNode::SetDouble(double value)
{
    d->reset(Number);
    d->isInteger = false;
    d->real = value;
}

void IZyJsonNode::SetString(const char* value)
{
    d->reset(String);
    // A null pointer is stored as an empty string and not as JSON null; the type is String either
    // way.
    d->text = QString::fromUtf8(value ? value : "");
}

void IZyJsonNode::SetString(const QString& value)
{
    d->reset(String);
    d->text = value;
}

// The named getters never create a child. They return def both when the name is absent and when
// the child has another type, so a caller who must tell these apart uses HasChild or GetChild.
bool IZyJsonNode::GetBool(const char* name, bool def) const
{
    const IZyJsonNode* child = GetChild(name);
    return child ? child->GetBool(def) : def;
}

qint64 IZyJsonNode::GetInt64(const char* name, qint64 def) const
{
    const IZyJsonNode* child = GetChild(name);
    return child ? child->GetInt64(def) : def;
}

double IZyJsonNode::GetDouble(const char* name, double def) const
{
    const IZyJsonNode* child = GetChild(name);
    return child ? child->GetDouble(def) : def;
}

std::string IZyJsonNode::GetString(const char* name, const std::string& def) const
{
    const IZyJsonNode* child = GetChild(name);
    return child ? child->GetString(def) : def;
}

// The named setters add the child if needed and overwrite an existing one even if its type
// differs. They return false when name is null or this node already holds something other than an
// object.
bool IZyJsonNode::SetBool(const char* name, bool value)
{
    IZyJsonNode* child = GetChild(name, true);
    if (child)
        child->SetBool(value);
    return child != nullptr;
}

bool IZyJsonNode::SetInt64(const char* name, qint64 value)
{
    IZyJsonNode* child = GetChild(name, true);
    if (child)
        child->SetInt64(value);
    return child != nullptr;
}

bool IZyJsonNode::SetDouble(const char* name, double value)
{
    IZyJsonNode* child = GetChild(name, true);
    if (child)
        child->SetDouble(value);
    return child != nullptr;
}

bool IZyJsonNode::SetString(const char* name, const char* value)
{
    IZyJsonNode* child = GetChild(name, true);
    if (child)
        child->SetString(value);
    return child != nullptr;
}

namespace {

// Shared body of the integer Exchange overloads. Writing stores value under name; reading fills
// value and returns false, leaving it alone, when the member is missing or not a number, so a
// caller can preset defaults before reading.
template <class T>
bool exchangeInteger(IZyJsonNode* node, const char* name, T& value, bool write)
{
    if (write) {
        IZyJsonNode* child = node->GetChild(name, true);
        if (!child)
            return false;
        if (std::is_unsigned<T>::value && sizeof(T) == 8 && static_cast<quint64>(value) > quint64(std::numeric_limits<qint64>::max()))
            child->SetDouble(static_cast<double>(value));
        else
            child->SetInt64(static_cast<qint64>(value));
        return true;
    }
    const IZyJsonNode* child = node->GetChild(name, false);
    if (!child || child->GetType() != IZyJsonNode::Number)
        return false;
    value = static_cast<T>(child->GetInt64());
    return true;
}

// Shared body of the integer list overloads. The list is the node itself and not a member of it,
// so the caller fetches the child first and calls Exchange on that.
template <class T>
bool exchangeVector(IZyJsonNode* node, std::vector<T>& values, bool write)
{
    if (write) {
        // Clear has to come first: Create gives a type only to a blank node. After both calls the
        // node is an array, so Append below cannot return null.
        node->Clear();
        node->Create(IZyJsonNode::Array);
        for (const T& value : values)
            node->Append()->SetInt64(static_cast<qint64>(value));
        return true;
    }
    if (!node->IsArray())
        return false;
    // Emptied only once the node is known to be an array, so a failed read keeps the caller's
    // list. An item that is not a number still takes its place, with the default of GetInt64, and
    // so positions match.
    values.clear();
    for (int i = 0; i < node->GetCount(); ++i)
        values.push_back(static_cast<T>(node->GetAt(i)->GetInt64()));
    return true;
}

} // namespace

bool IZyJsonNode::Exchange(const char* name, bool& value, bool write)
{
    if (write)
        return SetBool(name, value);
    const IZyJsonNode* child = GetChild(name);
    // Checking the type, rather than relying on a default, lets the result say whether value was
    // really read.
    if (!child || child->GetType() != Bool)
        return false;
    value = child->GetBool();
    return true;
}

// Characters go through the integer path as well: 'A' is stored as the number 65 and not as text.
bool IZyJsonNode::Exchange(const char* name, char& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, unsigned char& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, short& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, unsigned short& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, int& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, unsigned int& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, long& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, unsigned long& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, long long& value, bool write) { return exchangeInteger(this, name, value, write); }
bool IZyJsonNode::Exchange(const char* name, unsigned long long& value, bool write) { return exchangeInteger(this, name, value, write); }

// Accepts integers too when reading: a stored 3 comes back as 3.0.
bool IZyJsonNode::Exchange(const char* name, double& value, bool write)
{
    if (write)
        return SetDouble(name, value);
    const IZyJsonNode* child = GetChild(name);
    if (!child || child->GetType() != Number)
        return false;
    value = child->GetDouble();
    return true;
}

bool IZyJsonNode::Exchange(const char* name, float& value, bool write)
{
    // Takes the double overload, so the text shows the widened value: 0.1f is written as about
    // 0.10000000149. After a write, narrowing gives back the same float.
    double wide = value;
    if (!Exchange(name, wide, write))
        return false;
    value = static_cast<float>(wide);
    return true;
}

// The other two text overloads end here, so their rules are the same: only a String member is
// read, and a number is not turned into text.
bool IZyJsonNode::Exchange(const char* name, QString& value, bool write)
{
    if (write) {
        IZyJsonNode* child = GetChild(name, true);
        if (child)
            child->SetString(value);
        return child != nullptr;
    }
    const IZyJsonNode* child = GetChild(name);
    if (!child || child->GetType() != String)
        return false;
    value = child->GetQString();
    return true;
}

bool IZyJsonNode::Exchange(const char* name, std::string& value, bool write)
{
    // std::string holds UTF-8 here and is converted both ways; value is assigned only after a
    // successful read.
    QString text = QString::fromStdString(value);
    if (!Exchange(name, text, write))
        return false;
    if (!write)
        value = text.toStdString();
    return true;
}

bool IZyJsonNode::Exchange(const char* name, CZyString& value, bool write)
{
    // Goes through the std::string overload, which in turn uses the QString one.
    std::string text = value.str();
    if (!Exchange(name, text, write))
        return false;
    if (!write)
        value = text;
    return true;
}

bool IZyJsonNode::Exchange(std::vector<int>& values, bool write) { return exchangeVector(this, values, write); }
bool IZyJsonNode::Exchange(std::vector<unsigned int>& values, bool write) { return exchangeVector(this, values, write); }
bool IZyJsonNode::Exchange(std::vector<qint64>& values, bool write) { return exchangeVector(this, values, write); }

bool IZyJsonNode::Exchange(std::vector<std::string>& values, bool write)
{
    if (write) {
        // Same order as in exchangeVector: the node must be blank before Create can make it an
        // array, whatever it held before.
        Clear();
        Create(Array);
        for (const std::string& value : values)
            Append()->SetString(value);
        return true;
    }
    if (!IsArray())
        return false;
    // Items that are not strings are not skipped; each adds the default of GetString, so the list
    // is as long as the array.
    values.clear();
    for (int i = 0; i < GetCount(); ++i)
        values.push_back(GetAt(i)->GetString());
    return true;
}
