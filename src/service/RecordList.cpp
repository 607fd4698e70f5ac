/*
 * Turns a QJsonArray into the compact tables and reads single elements, members or the whole list
 * back out as JSON. The constructor walks the array and feeds a RecordListBuilder, whose finished
 * data the list then shares read-only between its copies. Readers start at the root table and
 * follow 4-byte cells from there. A list without data behaves as an empty one.
 */
#include "service/RecordList.h"
#include "service/RecordListData.h"

#include <QVariant>
#include <functional>

#include <QAnyStringView>

using namespace RecordCells;

RecordList::RecordList(const QJsonArray &list)
{
    RecordListBuilder builder;
    // A std::function, so that the lambda can call itself for nested values. A nested value is an
    // argument of member() or element(), so its table is finished and closed before the outer one
    // receives the cell.
    std::function<Cell(const QJsonValue &)> add = [&](const QJsonValue &value) -> Cell {
        switch (value.type()) {
        case QJsonValue::Null:
            return RecordListBuilder::null();
        case QJsonValue::Bool:
            return RecordListBuilder::boolean(value.toBool());
        case QJsonValue::Double: {
            // As the parser keeps it: integral numbers that fit as integers.
            const QVariant stored = value.toVariant();
            return stored.typeId() == QMetaType::LongLong ? builder.integer(stored.toLongLong())
                                                          : builder.number(value.toDouble());
        }
        case QJsonValue::String:
            return builder.text(value.toString());
        case QJsonValue::Array: {
            builder.beginList();
            for (const QJsonValue &entry : value.toArray()) {
                // Objects in a list become rows of the list's own table, which is what lets them
                // share one set of column names; beginObject() would give each a table of its own.
                if (entry.isObject()) {
                    builder.beginRow();
                    const QJsonObject object = entry.toObject();
                    for (auto it = object.begin(); it != object.end(); ++it)
                        builder.member(it.key(), add(it.value()));
                    builder.endRow();
                } else {
                    builder.element(add(entry));
                }
            }
            return builder.endList();
        }
        case QJsonValue::Object: {
            builder.beginObject();
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                builder.member(it.key(), add(it.value()));
            return builder.endObject();
        }
        case QJsonValue::Undefined:
            break;
        }
        // Undefined has no form in JSON text and is kept as null.
        return RecordListBuilder::null();
    };
    *this = builder.take(add(QJsonValue(list)));
}

qsizetype RecordList::size() const { return m_data ? qsizetype(m_data->rootTable().elementCount) : 0; }

QJsonValue RecordList::at(qsizetype i) const
{
    if (i < 0 || i >= size())
        return QJsonValue(QJsonValue::Undefined);
    const Data::Table &t = m_data->rootTable();
    // The table goes along because a Row cell counts rows within its own table, not across the
    // whole data.
    return m_data->value(m_data->elements[t.firstElement + std::size_t(i)], t);
}

QJsonArray RecordList::toJson() const
{
    return m_data ? m_data->tableValue(m_data->rootTable()).toArray() : QJsonArray();
}

QJsonValue RecordList::member(qsizetype i, QLatin1StringView name) const
{
    if (i < 0 || i >= size())
        return QJsonValue(QJsonValue::Undefined);
    return m_data->value(m_data->memberCell(i, name), m_data->rootTable());
}

bool RecordList::memberIs(qsizetype i, QLatin1StringView name, const QString &text) const
{
    if (i < 0 || i >= size())
        return false;
    const Cell c = m_data->memberCell(i, name);
    // Special cells 0 and 1 are false and true; from 2 on they number the texts that are not valid
    // UTF-16, so index 2 is oddTexts[0].
    if (kindOf(c) == Special && indexOf(c) >= 2)
        return m_data->oddTexts[indexOf(c) - 2] == text;
    return kindOf(c) == Text && QAnyStringView::equal(m_data->textAt(indexOf(c)), text);
}

bool RecordList::operator==(const RecordList &other) const
{
    // Shared data is equal without a look inside. Otherwise the JSON is compared, as equal lists
    // may have their columns and texts numbered in a different order.
    return m_data == other.m_data || toJson() == other.toJson();
}

qsizetype RecordList::heapBytes() const
{
    if (!m_data)
        return 0;
    const Data &d = *m_data;
    // Counts capacities, not sizes, since reserved room takes memory too. Copies that share their
    // data each report the full amount.
    return qsizetype(
        sizeof(Data) + d.tables.capacity() * sizeof(Data::Table)
        + (d.columns.capacity() + d.cells.capacity() + d.elements.capacity() + d.textEnds.capacity())
            * sizeof(quint32)
        + d.numbers.capacity() * sizeof(qint64) + std::size_t(d.blob.capacity())
        + d.oddTexts.capacity() * sizeof(QString));
}
