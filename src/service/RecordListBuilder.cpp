/*
 * Builds the compact tables behind a RecordList from a stream of begin, value and end calls. Open
 * tables form a stack: values go to the innermost one, and ending it lays its rows out as a grid
 * in the shared arrays and returns a cell for the enclosing table to store. Texts, numbers and
 * small tables are looked up before they are stored, so repeats cost one cell each. Begin and end
 * calls must pair up, and take() comes last, with the outermost list's cell.
 */
#include "service/RecordList.h"
#include "service/RecordListData.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace RecordCells;

namespace {

// With is_transparent here and in std::equal_to<>, a lookup takes a string_view as it is; a
// std::string is made only for a new entry.
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
using Interned = std::unordered_map<std::string, quint32, ViewHash, std::equal_to<>>;

// A table still being read: its rows as (column, cell) pairs, laid out in
// full once the table ends and its columns are known.
struct OpenTable {
    bool object = false;
    std::vector<quint32> columnNames; // text indices, in order of first appearance
    std::unordered_map<quint32, quint32> columnOf; // used once there are many columns
    std::vector<std::pair<quint32, Cell>> members;
    std::vector<std::size_t> rowStarts; // into members
    std::vector<Cell> elements;

    void clear(bool isObject)
    {
        object = isObject;
        columnNames.clear();
        columnOf.clear();
        members.clear();
        rowStarts.clear();
        elements.clear();
    }

    // Gives the column of a name, adding one at its first appearance. Names are compared by text
    // index, which works because equal texts are interned to the same index.
    quint32 column(quint32 name)
    {
        constexpr std::size_t Scanned = 16;
        // Up to 16 columns a plain scan does. When a 17th name arrives, the 16 known ones go into
        // the map, the new one follows below, and from then on only the map is asked.
        if (columnNames.size() <= Scanned) {
            for (std::size_t c = 0; c < columnNames.size(); ++c)
                if (columnNames[c] == name)
                    return quint32(c);
            if (columnNames.size() == Scanned)
                for (std::size_t c = 0; c < columnNames.size(); ++c)
                    columnOf.emplace(columnNames[c], quint32(c));
        } else if (const auto known = columnOf.find(name); known != columnOf.end()) {
            return known->second;
        }
        columnNames.push_back(name);
        // An empty map means the table is still small enough to scan, so nothing is entered.
        if (!columnOf.empty())
            columnOf.emplace(name, quint32(columnNames.size() - 1));
        return quint32(columnNames.size() - 1);
    }
};

} // namespace

struct RecordListBuilder::State {
    std::shared_ptr<RecordList::Data> data = std::make_shared<RecordList::Data>();
    Interned texts;
    std::unordered_map<qint64, quint32> numbers;
    Interned tables; // finished small tables by their content: equal ones are kept once
    std::vector<OpenTable> open; // reused from table to table
    // Tables now open. Entries of `open` beyond it are finished ones, kept for their buffers.
    std::size_t depth = 0;

    OpenTable &top() { return open[depth - 1]; }

    void push(bool object)
    {
        // Growing `open` may move its tables, so a reference from top() must not be used after a
        // push.
        if (open.size() == depth)
            open.emplace_back();
        open[depth++].clear(object);
    }

    // Returns the index of a text, storing it on first sight. The texts lie end to end in the
    // blob, so an end offset per text is enough: the start is the previous text's end.
    quint32 intern(std::string_view utf8)
    {
        if (const auto known = texts.find(utf8); known != texts.end())
            return known->second;
        RecordList::Data &d = *data;
        d.blob.append(utf8.data(), qsizetype(utf8.size()));
        d.textEnds.push_back(quint32(d.blob.size()));
        const auto index = quint32(d.textEnds.size() - 1);
        texts.emplace(std::string(utf8), index);
        return index;
    }

    // Integers and doubles share one pool, keyed by their 64 bits; the cell's kind says how to
    // read them. Integer 0 and double 0.0 thus use the same entry, while -0.0 has its own.
    Cell numberCell(Kind kind, qint64 bits)
    {
        auto [at, added] = numbers.emplace(bits, quint32(data->numbers.size()));
        if (added)
            data->numbers.push_back(bits);
        return cell(kind, at->second);
    }

    void addMember(quint32 name, Cell value)
    {
        OpenTable &t = top();
        t.members.emplace_back(t.column(name), value);
    }

    Cell finish();
    Cell finishRowsApart(OpenTable &t);
};

// Lays the innermost table out. A table whose rows share few members would
// be mostly empty cells (a hostile answer can make that quadratic), so its
// rows become objects of their own instead.
Cell RecordListBuilder::State::finish()
{
    OpenTable &t = top();
    RecordList::Data &d = *data;
    const std::size_t rows = t.object ? 1 : t.rowStarts.size();
    const std::size_t width = t.columnNames.size();
    // Example: 100 rows with one differently named member each would need 100 * 100 = 10000 cells
    // for 100 members, above 2 * 100 + 64 = 264, so they are split. Ten rows with the same five
    // members need 50 cells and stay together. The grid thus stays in proportion to the members
    // read.
    if (!t.object && rows * width > 2 * t.members.size() + 64) {
        const Cell apart = finishRowsApart(t);
        --depth;
        return apart;
    }
    RecordList::Data::Table table;
    table.object = t.object;
    table.firstColumn = quint32(d.columns.size());
    table.columnCount = quint32(width);
    table.firstCell = quint32(d.cells.size());
    table.rowCount = quint32(rows);
    table.firstElement = quint32(d.elements.size());
    table.elementCount = quint32(t.object ? 0 : t.elements.size());
    d.columns.insert(d.columns.end(), t.columnNames.begin(), t.columnNames.end());
    // Every place starts as Absent, so a member that a row lacks stays distinct from one that is
    // null.
    d.cells.resize(d.cells.size() + rows * width, cell(Absent, 0));
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t from = t.object ? 0 : t.rowStarts[r];
        const std::size_t to = t.object || r + 1 == rows ? t.members.size() : t.rowStarts[r + 1];
        // Goes in reading order, so a repeated name overwrites its earlier cell and the last one
        // wins. For [{"a":1,"b":2},{"b":3}] the columns are a and b, and the 3 goes to cell 1 * 2
        // + 1 = 3, leaving cell 2 Absent.
        for (std::size_t m = from; m < to; ++m)
            d.cells[table.firstCell + r * width + t.members[m].first] = t.members[m].second;
    }
    d.elements.insert(d.elements.end(), t.elements.begin(), t.elements.end());
    --depth;

    // Small tables (label sets, one-row objects) often repeat: keep one.
    constexpr std::size_t Shared = 64;
    const std::size_t cellCount = rows * width + table.elementCount;
    if (cellCount <= Shared) {
        // The key holds indices, not contents. That is enough because nested texts, numbers and
        // tables are already stored when this table ends. The letter keeps objects and lists
        // apart, and the length before each part keeps the three from running into one another.
        std::string key(1, table.object ? 'o' : 'l');
        auto put = [&](const quint32 *from, std::size_t count) {
            const quint32 size = quint32(count);
            key.append(reinterpret_cast<const char *>(&size), sizeof size);
            key.append(reinterpret_cast<const char *>(from), count * sizeof(quint32));
        };
        put(d.columns.data() + table.firstColumn, width);
        put(d.cells.data() + table.firstCell, rows * width);
        put(d.elements.data() + table.firstElement, table.elementCount);
        // This table's entries are the last ones in all three arrays, since nested tables were
        // laid out earlier, so cutting back to its starts removes exactly them.
        if (const auto known = tables.find(key); known != tables.end()) {
            d.columns.resize(table.firstColumn);
            d.cells.resize(table.firstCell);
            d.elements.resize(table.firstElement);
            return cell(Table, known->second);
        }
        tables.emplace(std::move(key), quint32(d.tables.size()));
    }
    d.tables.push_back(table);
    return cell(Table, quint32(d.tables.size() - 1));
}

// Makes each row a one-row object table and the list a table of elements only, without columns or
// rows. Everything is moved out of `t` first, because the push() below may move the open tables
// and leave `t` dangling.
Cell RecordListBuilder::State::finishRowsApart(OpenTable &t)
{
    // The rows' members, read out before the open table is reused for them.
    const std::vector<std::pair<quint32, Cell>> members = std::move(t.members);
    const std::vector<std::size_t> rowStarts = std::move(t.rowStarts);
    std::vector<Cell> elements = std::move(t.elements);
    const std::vector<quint32> names = std::move(t.columnNames);
    const std::size_t rows = rowStarts.size();
    for (Cell &element : elements) {
        // Other elements, such as numbers or nested lists, keep their cells; only Row cells would
        // point to rows that this list no longer has.
        if (kindOf(element) != Row)
            continue;
        const std::size_t r = indexOf(element);
        push(true);
        const std::size_t to = r + 1 == rows ? members.size() : rowStarts[r + 1];
        // Adding the members through an open table numbers the columns anew, so each object has
        // just the names its row used.
        for (std::size_t m = rowStarts[r]; m < to; ++m)
            addMember(names[members[m].first], members[m].second);
        // Cannot come back here, as finish() splits lists only. Small equal rows are still stored
        // once.
        element = finish();
    }
    RecordList::Data &d = *data;
    RecordList::Data::Table table;
    table.firstColumn = quint32(d.columns.size());
    table.firstCell = quint32(d.cells.size());
    table.firstElement = quint32(d.elements.size());
    table.elementCount = quint32(elements.size());
    d.elements.insert(d.elements.end(), elements.begin(), elements.end());
    d.tables.push_back(table);
    return cell(Table, quint32(d.tables.size() - 1));
}

RecordListBuilder::RecordListBuilder() : m_state(std::make_unique<State>()) { }
RecordListBuilder::~RecordListBuilder() = default;

Cell RecordListBuilder::null() { return cell(Null, 0); }
Cell RecordListBuilder::boolean(bool value) { return cell(Special, value ? 1 : 0); }
Cell RecordListBuilder::integer(qint64 value) { return m_state->numberCell(Integer, value); }

Cell RecordListBuilder::number(double value)
{
    qint64 bits;
    // Copies the bit pattern, not the number, so that the double comes back exactly.
    std::memcpy(&bits, &value, sizeof bits);
    return m_state->numberCell(Double, bits);
}

Cell RecordListBuilder::text(const char *utf8, qsizetype size)
{
    return cell(Text, m_state->intern(std::string_view(utf8, std::size_t(size))));
}

Cell RecordListBuilder::text(const QString &value)
{
    // A lone surrogate would not survive the way through UTF-8, so such a text is kept as a
    // QString. Its index starts at 2, after false and true: the first one makes the size 1 and the
    // cell 2.
    if (!QStringView(value).isValidUtf16()) {
        std::vector<QString> &odd = m_state->data->oddTexts;
        odd.push_back(value);
        return cell(Special, quint32(odd.size() + 1));
    }
    const QByteArray utf8 = value.toUtf8();
    return text(utf8.constData(), utf8.size());
}

void RecordListBuilder::beginObject() { m_state->push(true); }

void RecordListBuilder::member(const char *utf8, qsizetype size, Cell value)
{
    m_state->addMember(m_state->intern(std::string_view(utf8, std::size_t(size))), value);
}

void RecordListBuilder::member(const QString &name, Cell value)
{
    const QByteArray utf8 = name.toUtf8();
    member(utf8.constData(), utf8.size(), value);
}

Cell RecordListBuilder::endObject() { return m_state->finish(); }

void RecordListBuilder::beginList() { m_state->push(false); }
void RecordListBuilder::element(Cell value) { m_state->top().elements.push_back(value); }

void RecordListBuilder::beginRow()
{
    OpenTable &t = m_state->top();
    // The cell keeps the row's place among other elements: in [1,{},2] the object is element 1 but
    // row 0.
    t.elements.push_back(cell(Row, quint32(t.rowStarts.size())));
    t.rowStarts.push_back(t.members.size());
}

// Nothing to close: a row ends where the next one starts, or at the end of the table's members.
void RecordListBuilder::endRow() { }

Cell RecordListBuilder::endList() { return m_state->finish(); }

RecordList RecordListBuilder::take(Cell list)
{
    // Takes the data out and leaves a fresh state, so the builder can start another list; cells
    // from before mean nothing in it.
    std::shared_ptr<RecordList::Data> data = std::move(m_state->data);
    data->root = indexOf(list);
    // The arrays grew with room to spare, which a finished list would hold for as long as it
    // lives.
    data->tables.shrink_to_fit();
    data->columns.shrink_to_fit();
    data->cells.shrink_to_fit();
    data->elements.shrink_to_fit();
    data->numbers.shrink_to_fit();
    data->textEnds.shrink_to_fit();
    data->blob.squeeze();
    data->oddTexts.shrink_to_fit();
    m_state = std::make_unique<State>();
    return RecordList(std::move(data));
}
