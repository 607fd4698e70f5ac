#pragma once

// The storage behind RecordList, shared by its reader and its builder only.
#include "service/RecordList.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>
#include <QUtf8StringView>
#include <cstring>
#include <vector>

namespace RecordCells {

// A cell: the kind in the low three bits, an index above them. Special
// holds false (0), true (1) and, from 2 on, the texts that are no valid
// UTF-16 (an escaped lone surrogate), which UTF-8 cannot carry unchanged.
enum Kind : quint32 { Absent, Null, Special, Integer, Double, Text, Table, Row };
using Cell = quint32;
inline constexpr Cell cell(Kind kind, quint32 index) { return (index << 3) | kind; }
inline constexpr Kind kindOf(Cell c) { return Kind(c & 7); }
inline constexpr quint32 indexOf(Cell c) { return c >> 3; }

} // namespace RecordCells

struct RecordList::Data {
    using Cell = RecordCells::Cell;
    struct Table {
        quint32 firstColumn = 0, columnCount = 0; // into `columns`
        quint32 firstCell = 0, rowCount = 0; // rows of columnCount cells each
        quint32 firstElement = 0, elementCount = 0; // into `elements`; lists only
        bool object = false; // one row, no elements
    };
    std::vector<Table> tables;
    std::vector<quint32> columns; // text indices of the member names
    std::vector<Cell> cells;
    std::vector<Cell> elements;
    std::vector<qint64> numbers; // integers, and doubles by their bits
    std::vector<quint32> textEnds; // text i is blob[textEnds[i-1], textEnds[i])
    QByteArray blob; // UTF-8
    std::vector<QString> oddTexts;
    quint32 root = 0;

    QUtf8StringView textAt(quint32 i) const
    {
        const quint32 from = i ? textEnds[i - 1] : 0;
        return QUtf8StringView(blob.constData() + from, qsizetype(textEnds[i] - from));
    }
    QString stringAt(quint32 i) const { return textAt(i).toString(); }
    const Table &rootTable() const { return tables[root]; }

    QJsonValue value(Cell c, const Table &owner) const
    {
        using namespace RecordCells;
        switch (kindOf(c)) {
        case Kind::Absent:
            return QJsonValue(QJsonValue::Undefined);
        case Kind::Null:
            return QJsonValue(QJsonValue::Null);
        case Kind::Special:
            if (indexOf(c) >= 2)
                return QJsonValue(oddTexts[indexOf(c) - 2]);
            return QJsonValue(indexOf(c) != 0);
        case Kind::Integer:
            return QJsonValue(numbers[indexOf(c)]);
        case Kind::Double: {
            double d;
            std::memcpy(&d, &numbers[indexOf(c)], sizeof d);
            return QJsonValue(d);
        }
        case Kind::Text:
            return QJsonValue(stringAt(indexOf(c)));
        case Kind::Table:
            return tableValue(tables[indexOf(c)]);
        case Kind::Row:
            return rowObject(owner, indexOf(c));
        }
        return {};
    }

    QJsonObject rowObject(const Table &t, quint32 row) const
    {
        QJsonObject out;
        const Cell *cellsOfRow = cells.data() + t.firstCell + std::size_t(row) * t.columnCount;
        for (quint32 c = 0; c < t.columnCount; ++c)
            if (RecordCells::kindOf(cellsOfRow[c]) != RecordCells::Absent)
                out.insert(stringAt(columns[t.firstColumn + c]), value(cellsOfRow[c], t));
        return out;
    }

    QJsonValue tableValue(const Table &t) const
    {
        if (t.object)
            return rowObject(t, 0);
        QJsonArray out;
        for (quint32 i = 0; i < t.elementCount; ++i)
            out.append(value(elements[t.firstElement + i], t));
        return out;
    }

    // The cell of member `name` of root element i; Absent where there is none.
    Cell memberCell(qsizetype i, QLatin1StringView name) const
    {
        using namespace RecordCells;
        const Table *t = &rootTable();
        const Cell element = elements[t->firstElement + std::size_t(i)];
        std::size_t row = 0;
        if (kindOf(element) == Kind::Row)
            row = indexOf(element);
        else if (kindOf(element) == Kind::Table && tables[indexOf(element)].object)
            t = &tables[indexOf(element)];
        else
            return cell(Kind::Absent, 0);
        for (quint32 c = 0; c < t->columnCount; ++c)
            if (QAnyStringView::equal(textAt(columns[t->firstColumn + c]), name))
                return cells[t->firstCell + row * t->columnCount + c];
        return cell(Kind::Absent, 0);
    }
};
