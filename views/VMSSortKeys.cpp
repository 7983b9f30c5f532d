/*
 * Turns cell values into comparable keys and sorts row positions by them. stableSort picks one
 * comparison from the Kind and the types of the values named by positions, then runs it in the
 * asked direction. compareValues handles the plain case and is also what compareIpv4 falls back on
 * for two texts without an address key. The values themselves never move; only the integers in
 * positions are reordered, so each of them must be a valid index into values.
 */
#include "views/VMSSortKeys_p.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <functional>

namespace VMSSortKeys {

namespace {

// Bool counts as a number, so false sorts before true and either can be compared with an integer.
bool isNumber(const QVariant& value)
{
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isTime(const QVariant& value)
{
    const int type = value.userType();
    return type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime;
}

template <class T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int compareValues(const QVariant& a, const QVariant& b)
{
    if (isNumber(a) && isNumber(b)) {
        const int ta = a.userType();
        const int tb = b.userType();
        const bool integral = ta != QMetaType::Double && ta != QMetaType::Float && tb != QMetaType::Double
                              && tb != QMetaType::Float;
        if (integral) {
            const bool unsignedA = ta == QMetaType::ULongLong || ta == QMetaType::ULong;
            const bool unsignedB = tb == QMetaType::ULongLong || tb == QMetaType::ULong;
            if (unsignedA || unsignedB) {
                // Keep 64-bit unsigned values exact; a negative value is less.
                const qlonglong sa = unsignedA ? 0 : a.toLongLong();
                const qlonglong sb = unsignedB ? 0 : b.toLongLong();
                // Decided before the unsigned conversion: -1 as an unsigned 64-bit value is 2^64 -
                // 1 and would sort above 5 instead of below it.
                if (!unsignedA && sa < 0)
                    return -1;
                if (!unsignedB && sb < 0)
                    return 1;
                return threeWay(a.toULongLong(), b.toULongLong());
            }
            return threeWay(a.toLongLong(), b.toLongLong());
        }
        // One floating operand is enough to bring both sides to double, so an int 2 and a double
        // 2.5 compare as 2.0 and 2.5.
        return threeWay(a.toDouble(), b.toDouble());
    }
    // Both sides must have the same time type; a QDate against a QDateTime is compared as text
    // below.
    if (a.userType() == b.userType() && isTime(a)) {
        if (a.userType() == QMetaType::QDateTime)
            return threeWay(a.toDateTime(), b.toDateTime());
        if (a.userType() == QMetaType::QDate)
            return threeWay(a.toDate(), b.toDate());
        return threeWay(a.toTime(), b.toTime());
    }
    const int text = QString::compare(a.toString(), b.toString());
    return text < 0 ? -1 : (text > 0 ? 1 : 0);
}

double sizeTextBytes(const QString& text)
{
    QString number = text.trimmed();
    double scale = 1;
    struct Unit
    {
        const char* name;
        double scale;
    };
    // "B" must stay last: every other unit ends in it too, and the first match wins. "1.5GB"
    // matches "GB", leaves "1.5" and gives 1.5 * 1073741824 = 1610612736.
    static const Unit units[] = {{"GB", 1024.0 * 1024 * 1024}, {"MB", 1024.0 * 1024}, {"KB", 1024.0}, {"B", 1.0}};
    for (const Unit& unit : units) {
        if (number.endsWith(QLatin1String(unit.name), Qt::CaseInsensitive)) {
            number.chop(int(qstrlen(unit.name)));
            scale = unit.scale;
            break;
        }
    }
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    // Written as !(value > 0) so that NaN, which fails any comparison, also gives 0 and cannot
    // upset the sort order.
    if (!ok || !(value > 0))
        return 0;
    return value * scale;
}

quint64 ipv4Key(const QString& text)
{
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return 0;
    quint64 key = 0;
    for (const QStringRef& part : parts) {
        bool ok = false;
        const uint value = part.toUInt(&ok);
        key = (key << 8) + (ok ? value : 0);
    }
    return key;
}

int compareIpv4(const QVariant& a, const QVariant& b)
{
    const quint64 ka = ipv4Key(a.toString());
    const quint64 kb = ipv4Key(b.toString());
    if (ka && kb)
        return threeWay(ka, kb);
    if (!ka && !kb)
        return compareValues(a, b);
    return ka ? -1 : 1;
}

void stableSort(std::vector<int>& positions, const std::vector<QVariant>& values, Kind kind, Qt::SortOrder order)
{
    std::function<int(int, int)> compare;
    std::vector<double> sizes;
    std::vector<QString> texts;
    // When all values are strings, compareValues would end in QString::compare anyway, so the
    // texts can be fetched once and compared directly with the same result.
    const bool allText = std::all_of(positions.begin(), positions.end(), [&values](int p) {
        return values[size_t(p)].userType() == QMetaType::QString;
    });
    if (kind == Kind::Ipv4) {
        compare = [&values](int a, int b) { return compareIpv4(values[size_t(a)], values[size_t(b)]); };
    } else if (kind == Kind::SizeText) {
        // Indexed by position in values, not by place in positions, hence the full size; entries
        // that positions does not name stay 0 and are not read.
        sizes.resize(values.size());
        for (int p : positions)
            sizes[size_t(p)] = sizeTextBytes(values[size_t(p)].toString());
        compare = [&sizes](int a, int b) { return threeWay(sizes[size_t(a)], sizes[size_t(b)]); };
    } else if (allText) {
        texts.resize(values.size());
        for (int p : positions)
            texts[size_t(p)] = values[size_t(p)].toString();
        compare = [&texts](int a, int b) { return QString::compare(texts[size_t(a)], texts[size_t(b)]); };
    } else {
        compare = [&values](int a, int b) { return compareValues(values[size_t(a)], values[size_t(b)]); };
    }
    // Descending order tests for > 0 instead of reversing an ascending result, so equal values
    // keep their incoming order in both directions.
    if (order == Qt::AscendingOrder)
        std::stable_sort(positions.begin(), positions.end(), [&compare](int a, int b) { return compare(a, b) < 0; });
    else
        std::stable_sort(positions.begin(), positions.end(), [&compare](int a, int b) { return compare(a, b) > 0; });
}

} // namespace VMSSortKeys
