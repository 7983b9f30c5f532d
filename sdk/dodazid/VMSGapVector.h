// A sequence in one vector with a movable gap: runs of inserts and removals
// at one place (deleting rows top-down or bottom-up, inserting in front)
// cost O(1) each instead of shifting the whole tail, and reading by index
// stays O(1). The record collections keep their entries in one and the table
// models their row states. Header only; no export.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class VMSGapVector
{
public:
    // Told of every element that changes its slot (physical position), in the
    // order the moves happen, so a slot index can follow.
    class Observer
    {
    public:
        virtual void Moved(const T& value, size_t from, size_t to) = 0;

    protected:
        ~Observer() = default;
    };

    VMSGapVector() = default;
    // A copy has no observer; an assignment keeps the observer it had.
    VMSGapVector(const VMSGapVector& other)
        : m_slots(other.m_slots)
        , m_gapStart(other.m_gapStart)
        , m_gapEnd(other.m_gapEnd)
    {
    }
    VMSGapVector& operator=(const VMSGapVector& other)
    {
        m_slots = other.m_slots;
        m_gapStart = other.m_gapStart;
        m_gapEnd = other.m_gapEnd;
        return *this;
    }

    void setObserver(Observer* observer) { m_observer = observer; }

    int size() const { return static_cast<int>(m_slots.size() - gapLength()); }
    bool empty() const { return size() == 0; }

    // The slot of a logical index and back.
    size_t slotOf(int index) const
    {
        const size_t i = static_cast<size_t>(index);
        return i < m_gapStart ? i : i + gapLength();
    }
    int indexOfSlot(size_t slot) const
    {
        return static_cast<int>(slot < m_gapStart ? slot : slot - gapLength());
    }
    const T& slot(size_t s) const { return m_slots[s]; }

    const T& operator[](int index) const { return m_slots[slotOf(index)]; }
    T& operator[](int index) { return m_slots[slotOf(index)]; }

    void reserve(int count) { m_slots.reserve(static_cast<size_t>(count) + gapLength()); }

    // The slot after the last one is the logical end wherever the gap is, so
    // appending never moves anything.
    void push_back(T value) { m_slots.push_back(std::move(value)); }

    void insert(int index, T value)
    {
        if (index >= size()) {
            push_back(std::move(value));
            return;
        }
        if (gapLength() == 0)
            openGap(index);
        else
            moveGap(index);
        m_slots[m_gapStart++] = std::move(value);
    }

    void erase(int index)
    {
        if (slotOf(index) + 1 == m_slots.size()) {
            m_slots.pop_back();
        } else {
            moveGap(index);
            m_slots[m_gapEnd++] = T();
        }
        if (m_gapEnd == m_slots.size()) {
            // Nothing after the gap: it is plain spare room at the end.
            m_slots.resize(m_gapStart);
            m_gapEnd = m_gapStart;
        } else if (gapLength() > 32 && gapLength() > static_cast<size_t>(size())) {
            closeGap();
        }
    }

    void clear()
    {
        m_slots.clear();
        m_gapStart = m_gapEnd = 0;
    }

    // Swaps the content; each side keeps its observer.
    void swap(VMSGapVector& other)
    {
        m_slots.swap(other.m_slots);
        std::swap(m_gapStart, other.m_gapStart);
        std::swap(m_gapEnd, other.m_gapEnd);
    }

private:
    size_t gapLength() const { return m_gapEnd - m_gapStart; }

    void moved(size_t from, size_t to)
    {
        if (m_observer)
            m_observer->Moved(m_slots[to], from, to);
    }

    // Makes the gap start at the logical index, moving the elements between.
    void moveGap(int index)
    {
        const size_t target = static_cast<size_t>(index);
        const size_t length = gapLength();
        if (length == 0) {
            m_gapStart = m_gapEnd = target;
            return;
        }
        while (m_gapStart > target) {
            // The element before the gap goes to its end.
            --m_gapStart;
            --m_gapEnd;
            m_slots[m_gapEnd] = std::move(m_slots[m_gapStart]);
            m_slots[m_gapStart] = T();
            moved(m_gapStart, m_gapEnd);
        }
        while (m_gapStart < target) {
            m_slots[m_gapStart] = std::move(m_slots[m_gapEnd]);
            m_slots[m_gapEnd] = T();
            moved(m_gapEnd, m_gapStart);
            ++m_gapStart;
            ++m_gapEnd;
        }
    }

    // A gap at index, a quarter of the size (at least 8 slots) long.
    void openGap(int index)
    {
        const size_t at = static_cast<size_t>(index);
        const size_t length = std::max<size_t>(8, m_slots.size() / 4);
        const size_t oldSize = m_slots.size();
        m_slots.resize(oldSize + length);
        for (size_t s = oldSize; s-- > at;) {
            m_slots[s + length] = std::move(m_slots[s]);
            m_slots[s] = T();
            moved(s, s + length);
        }
        m_gapStart = at;
        m_gapEnd = at + length;
    }

    void closeGap()
    {
        const size_t length = gapLength();
        for (size_t s = m_gapEnd; s < m_slots.size(); ++s) {
            m_slots[s - length] = std::move(m_slots[s]);
            moved(s, s - length);
        }
        m_slots.resize(m_slots.size() - length);
        m_gapEnd = m_gapStart = m_slots.size();
    }

    std::vector<T> m_slots;
    size_t m_gapStart = 0;
    size_t m_gapEnd = 0;
    Observer* m_observer = nullptr;
};
