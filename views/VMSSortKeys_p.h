// Comparisons that the table model and the paged proxy sort by: plain
// values, size texts ("1.5GB", "700MB", "512") and IPv4 addresses. Each
// is a strict weak order, so std::stable_sort may rely on it.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace VMSSortKeys {

// -1, 0 or 1. Numbers numerically, dates and times by time, everything else
// by its text (case-sensitive, as QVariant compares strings).
int compareValues(const QVariant& a, const QVariant& b);

// The bytes a size text stands for: a number with an optional unit "GB",
// "MB", "KB" or "B" (any case, spaces allowed); a bare number is bytes.
// 0 for what is not a number; never below 0.
double sizeTextBytes(const QString& text);

// The key of a dotted IPv4 text: exactly four parts, each a decimal number
// (0 when it is none), as p0 * 2^24 + p1 * 2^16 + p2 * 2^8 + p3, in 64 bits
// so that parts above 255 cannot overflow; 0 for anything else.
quint64 ipv4Key(const QString& text);

// Addresses by key; two texts that are no address by compareValues; an
// address sorts before a text that is none.
int compareIpv4(const QVariant& a, const QVariant& b);

enum class Kind {
    Plain,
    SizeText,
    Ipv4,
};

// Sorts positions (indexes into values) stably by their values, each
// value's key taken once rather than once per comparison.
void stableSort(std::vector<int>& positions, const std::vector<QVariant>& values, Kind kind, Qt::SortOrder order);

} // namespace VMSSortKeys
