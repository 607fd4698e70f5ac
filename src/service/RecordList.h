#pragma once

#include "service/IndexIterator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <iterator>
#include <memory>

// A list answer's records kept compactly: the lists a Workspace holds per
// device (latest values, snapshots) are small objects of the same few
// members, which as QJsonObject cost several times their text. Here every
// list and object is a table whose member names are stored once, in the
// order of their first appearance, and whose cells are 4 bytes; texts and
// numbers are stored once per list, equal nested objects once. Elements are
// built as QJsonValue on reading. A value: never changed once built.
class RecordList
{
public:
    using const_iterator = IndexIterator<RecordList, QJsonValue>;

    RecordList() = default;
    // Implicit, so that a list read by Qt goes wherever a RecordList does.
    RecordList(const QJsonArray &list);
    RecordList(std::initializer_list<QJsonValue> list) : RecordList(QJsonArray(list)) { }

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    QJsonValue at(qsizetype i) const;
    QJsonValue first() const { return at(0); }
    QJsonArray toJson() const;
    // Implicit as well: readers that want the whole list as Qt's get it built.
    operator QJsonArray() const { return toJson(); }

    // Member `name` of element i without building the element; undefined
    // where the element has no such member or is no object.
    QJsonValue member(qsizetype i, QLatin1StringView name) const;
    // Whether that member is the text `text` (no text built for the test).
    bool memberIs(qsizetype i, QLatin1StringView name, const QString &text) const;

    const_iterator begin() const;
    const_iterator end() const;

    // The same elements (the member order inside objects does not count, as with QJsonObject).
    bool operator==(const RecordList &other) const;
    bool operator==(const QJsonArray &other) const { return toJson() == other; }
    bool isSharedWith(const RecordList &other) const { return m_data == other.m_data; }

    qsizetype heapBytes() const;

    struct Data;

private:
    friend class RecordListBuilder;
    explicit RecordList(std::shared_ptr<const Data> data) : m_data(std::move(data)) { }
    std::shared_ptr<const Data> m_data;
};

inline RecordList::const_iterator RecordList::begin() const { return {this, 0}; }
inline RecordList::const_iterator RecordList::end() const { return {this, size()}; }

// Builds a RecordList from a walk over a JSON text: tables are begun and
// ended, nested ones inside the row or element that holds them.
class RecordListBuilder
{
public:
    using Cell = quint32;

    RecordListBuilder();
    ~RecordListBuilder();
    RecordListBuilder(const RecordListBuilder &) = delete;
    RecordListBuilder &operator=(const RecordListBuilder &) = delete;

    static Cell null();
    static Cell boolean(bool value);
    Cell integer(qint64 value);
    Cell number(double value);
    Cell text(const char *utf8, qsizetype size);
    Cell text(const QString &value);

    // An object: a table of one row.
    void beginObject();
    // A member of the innermost open object (the last of a name wins).
    void member(const char *utf8, qsizetype size, Cell value);
    void member(const QString &name, Cell value);
    Cell endObject();

    // A list; its elements are added in order, objects among them as rows.
    void beginList();
    void element(Cell value);
    // Opens an object element of the innermost open list; endElement adds it.
    void beginRow();
    void endRow();
    Cell endList();

    // The list of the last endList at the outermost level.
    RecordList take(Cell list);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
