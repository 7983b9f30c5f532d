// A JSON node of the base library: an object, array or value that can be
// navigated, changed in place and parsed from / written to text (through Qt's
// JSON classes). The record library's Exchange functions read and write it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QJsonValue>
#include <QString>

#include "sdk/deruvi/DeruviExport.h"

class CZyString;

// Ownership: a node owns its children; pointers returned by GetChild/GetAt
// stay valid until that child is removed, replaced by a value of another
// kind, or its parent is destroyed or re-parsed.
// Threads: a plain value; one thread at a time.
class DERUVI_EXPORT IZyJsonNode
{
public:
    enum Type { Undefined, Null, Bool, Number, String, Array, Object };

    IZyJsonNode();
    explicit IZyJsonNode(const QJsonValue& value);
    IZyJsonNode(const IZyJsonNode& other);            // deep copy
    IZyJsonNode& operator=(const IZyJsonNode& other); // deep copy
    ~IZyJsonNode();

    Type GetType() const;
    // No JSON value yet (a fresh node or a missing member created on demand).
    bool IsEmpty() const { return GetType() == Undefined; }
    bool IsObject() const { return GetType() == Object; }
    bool IsArray() const { return GetType() == Array; }
    // Makes the node an object (or the given container) when it holds no
    // value yet; a node that already holds one is left alone. true when the
    // node then is of that type.
    bool Create(Type type = Object);
    // Back to no value.
    void Clear();

    // Text. Parse replaces the node; false for text that is not JSON (the node
    // is left as it was). Any JSON value parses, not only objects and arrays.
    bool Parse(const char* text, int length = -1);
    bool Parse(const std::string& text) { return Parse(text.data(), static_cast<int>(text.size())); }
    // Compact unless indented; "" for a node with no value.
    std::string ToJson(bool indented = false) const;
    int ToJson(CZyString* out, bool indented = false) const;

    QJsonValue ToJsonValue() const;
    void SetJsonValue(const QJsonValue& value);

    // Members of an object. GetChild(name, true) makes the node an object when
    // it has no value and adds an empty member; null when absent (or the node
    // is no object).
    IZyJsonNode* GetChild(const char* name, bool create = false);
    const IZyJsonNode* GetChild(const char* name) const;
    bool GetChild(IZyJsonNode*& child, const char* name, bool create = false);
    bool HasChild(const char* name) const;
    bool RemoveChild(const char* name);
    std::vector<std::string> GetChildNames() const;

    // Items of an array. GetAt(i, true) makes the node an array when it has
    // no value and grows it with empty items up to i.
    int GetCount() const; // items of an array, members of an object, else 0
    IZyJsonNode* GetAt(int index, bool create = false);
    const IZyJsonNode* GetAt(int index) const;
    bool GetChild(IZyJsonNode*& child, int index, bool create = false);
    // Appends an empty item (making the node an array when it has none).
    IZyJsonNode* Append();
    bool RemoveAt(int index);

    // Values of this node. The getters give def when the node is of another
    // kind (numbers convert between integer kinds; "true"/"false" do not).
    // Integers survive text exactly up to 2^53 (Qt reads numbers as doubles).
    bool GetBool(bool def = false) const;
    qint64 GetInt64(qint64 def = 0) const;
    int GetInt(int def = 0) const { return static_cast<int>(GetInt64(def)); }
    unsigned int GetUInt(unsigned int def = 0) const { return static_cast<unsigned int>(GetInt64(def)); }
    double GetDouble(double def = 0) const;
    std::string GetString(const std::string& def = std::string()) const; // UTF-8
    QString GetQString(const QString& def = QString()) const;
    void SetNull();
    void SetBool(bool value);
    void SetInt64(qint64 value);
    void SetInt(int value) { SetInt64(value); }
    void SetUInt(unsigned int value) { SetInt64(value); }
    void SetDouble(double value);
    void SetString(const char* value); // UTF-8
    void SetString(const std::string& value) { SetString(value.c_str()); }
    void SetString(const QString& value);

    // Values by member name: the getters give def for a missing member; the
    // setters make the node an object when it has no value (false when it
    // holds another kind).
    bool GetBool(const char* name, bool def) const;
    qint64 GetInt64(const char* name, qint64 def) const;
    int GetInt(const char* name, int def) const { return static_cast<int>(GetInt64(name, def)); }
    double GetDouble(const char* name, double def) const;
    std::string GetString(const char* name, const std::string& def) const;
    bool SetBool(const char* name, bool value);
    bool SetInt64(const char* name, qint64 value);
    bool SetInt(const char* name, int value) { return SetInt64(name, value); }
    bool SetDouble(const char* name, double value);
    bool SetString(const char* name, const char* value);
    bool SetString(const char* name, const std::string& value) { return SetString(name, value.c_str()); }

    // Exchange: write true stores value under name (making the node an object
    // when it has none) and returns true; write false reads the member into
    // value and returns true, or leaves value alone and returns false when the
    // member is missing or of another kind.
    bool Exchange(const char* name, bool& value, bool write);
    bool Exchange(const char* name, char& value, bool write);
    bool Exchange(const char* name, unsigned char& value, bool write);
    bool Exchange(const char* name, short& value, bool write);
    bool Exchange(const char* name, unsigned short& value, bool write);
    bool Exchange(const char* name, int& value, bool write);
    bool Exchange(const char* name, unsigned int& value, bool write);
    bool Exchange(const char* name, long& value, bool write);
    bool Exchange(const char* name, unsigned long& value, bool write);
    bool Exchange(const char* name, long long& value, bool write);
    bool Exchange(const char* name, unsigned long long& value, bool write);
    bool Exchange(const char* name, double& value, bool write);
    bool Exchange(const char* name, float& value, bool write);
    bool Exchange(const char* name, std::string& value, bool write);
    bool Exchange(const char* name, CZyString& value, bool write);
    bool Exchange(const char* name, QString& value, bool write);
    // This node as an array of numbers or texts: writing replaces the node;
    // reading needs an array (false otherwise; items of another kind read as 0 / "").
    bool Exchange(std::vector<int>& values, bool write);
    bool Exchange(std::vector<unsigned int>& values, bool write);
    bool Exchange(std::vector<qint64>& values, bool write);
    bool Exchange(std::vector<std::string>& values, bool write);
    // A member holding such an array.
    template <class T>
    bool Exchange(const char* name, std::vector<T>& values, bool write)
    {
        IZyJsonNode* child = GetChild(name, write);
        return child && child->Exchange(values, write);
    }

private:
    struct Private;
    std::unique_ptr<Private> d;
};
