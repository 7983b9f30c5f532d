// A serialisable list of integers: the whole vector travels as one JSON
// array. The drag-and-drop message carries its record ids in one.
#pragma once

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "sdk/deruvi/IZyJsonNode.h"
#include "sdk/dodazid/IVMSSerializable.h"

// Reading is strict, because the text may come from any drop source: the node
// must be an array of at most MaxCount numbers, each a whole number that T
// holds exactly. Anything else is refused and the list keeps what it had.
template <class T>
class VMSSimpleList : public IVMSSerializable
{
    static_assert(std::is_integral<T>::value && sizeof(T) <= 4,
                  "VMSSimpleList holds integers of at most 32 bits (JSON numbers keep them exactly)");

public:
    static constexpr int MaxCount = 1024;

    VMSSimpleList() = default;
    VMSSimpleList(const VMSSimpleList& other)
        : IVMSSerializable(other)
        , m_items(other.m_items)
    {
    }
    VMSSimpleList& operator=(const VMSSimpleList& other)
    {
        m_items = other.m_items;
        return *this;
    }
    ~VMSSimpleList() override = default;

    std::vector<T>& GetList() { return m_items; }
    const std::vector<T>& GetList() const { return m_items; }

    void Clear() override { m_items.clear(); }

    bool Exchange(IZyJsonNode* node, bool write) override
    {
        if (!node)
            return false;
        if (write) {
            QJsonArray array;
            for (T item : m_items)
                array.append(static_cast<double>(item));
            node->SetJsonValue(array);
            return true;
        }
        std::vector<T> read;
        if (!Read(node->ToJsonValue(), read))
            return false;
        m_items.swap(read);
        return true;
    }

    // Reads a JSON array under the rules above into out.
    static bool Read(const QJsonValue& value, std::vector<T>& out)
    {
        if (!value.isArray())
            return false;
        const QJsonArray array = value.toArray();
        if (array.size() > MaxCount)
            return false;
        out.clear();
        out.reserve(static_cast<size_t>(array.size()));
        for (const QJsonValue& item : array) {
            T number;
            if (!ReadNumber(item, &number))
                return false;
            out.push_back(number);
        }
        return true;
    }

    // One JSON number that is a whole number T holds exactly; *out is
    // changed only on success.
    static bool ReadNumber(const QJsonValue& value, T* out)
    {
        if (!value.isDouble())
            return false;
        const double number = value.toDouble();
        if (std::floor(number) != number || number < static_cast<double>(std::numeric_limits<T>::min())
            || number > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        *out = static_cast<T>(number);
        return true;
    }

private:
    std::vector<T> m_items;
};
