#pragma once

#include <QtGlobal>
#include <iterator>

// A forward iterator over a list read by index (`list.at(i)`), whose
// elements are built on reading and so are values, not references.
template<typename List, typename Value>
class IndexIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = qsizetype;
    using pointer = void;
    using reference = Value;

    IndexIterator() = default;
    IndexIterator(const List *list, qsizetype i) : m_list(list), m_i(i) { }
    Value operator*() const { return m_list->at(m_i); }
    IndexIterator &operator++()
    {
        ++m_i;
        return *this;
    }
    IndexIterator operator++(int)
    {
        const IndexIterator before = *this;
        ++m_i;
        return before;
    }
    bool operator==(const IndexIterator &other) const { return m_i == other.m_i; }

private:
    const List *m_list = nullptr;
    qsizetype m_i = 0;
};
