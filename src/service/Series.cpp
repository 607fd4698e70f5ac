/*
 * Builds a metric series in column form and reads it back as points. SeriesBuilder turns a point's
 * labels into a slot of its label table, then appendWithSlot extends the columns in use. Columns
 * for minima, maxima, counts and label slots stay empty until a point differs from the assumed
 * value; the earlier points are then filled in, so a non-empty column has one entry per point.
 * take() hands the data to a SeriesList, which holds it as const, and the builder starts afresh.
 */
#include "service/Series.h"

SeriesList::SeriesList(std::initializer_list<SeriesPoint> points)
{
    SeriesBuilder builder;
    builder.reserve(qsizetype(points.size()));
    for (const SeriesPoint &p : points)
        builder.append(p);
    *this = builder.take();
}

SeriesList::SeriesList(const QList<SeriesPoint> &points)
{
    SeriesBuilder builder;
    builder.reserve(points.size());
    for (const SeriesPoint &p : points)
        builder.append(p);
    *this = builder.take();
}

const QJsonObject &SeriesList::labelsAt(qsizetype i) const
{
    // Static because the function returns a reference, which has to outlive the call.
    static const QJsonObject none;
    if (m_data->labelTable.isEmpty())
        return none; // no points
    return m_data->labelTable.at(m_data->labelIndex.empty() ? 0
                                                            : qsizetype(m_data->labelIndex[std::size_t(i)]));
}

// The index must lie in 0 to size() - 1; the accessors do not check it, and an empty list has no
// data to read.
SeriesPoint SeriesList::at(qsizetype i) const
{
    return {timeAt(i), valueAt(i), minimumAt(i), maximumAt(i), sampleCountAt(i), labelsAt(i)};
}

qsizetype SeriesList::heapBytes() const
{
    if (!m_data)
        return 0;
    const Data &d = *m_data;
    return qsizetype(sizeof(Data) + d.offsets.capacity() * sizeof(qint32)
                     + d.times.capacity() * sizeof(qint64)
                     + (d.values.capacity() + d.minima.capacity() + d.maxima.capacity()) * sizeof(double)
                     + d.counts.capacity() * sizeof(qint64) + d.labelIndex.capacity() * sizeof(quint16)
                     + d.wideLabelIndex.capacity() * sizeof(quint32)
                     + std::size_t(d.labelTable.capacity()) * sizeof(QJsonObject));
}

bool SeriesList::operator==(const SeriesList &other) const
{
    if (size() != other.size())
        return false;
    // Comparing whole points lets two missing readings count as equal, and equal labels match even
    // under different slot numbers.
    for (qsizetype i = 0; i < size(); ++i)
        if (!(at(i) == other.at(i)))
            return false;
    return true;
}

SeriesBuilder::SeriesBuilder() : m_data(std::make_shared<SeriesList::Data>()) { }

SeriesBuilder::~SeriesBuilder() = default;

void SeriesBuilder::reserve(qsizetype points)
{
    m_data->offsets.reserve(std::size_t(points));
    m_data->values.reserve(std::size_t(points));
}

quint32 SeriesBuilder::labelSlot(const QJsonObject &labels)
{
    // The first entry is the first point's labels, empty or not. A series
    // holds few label sets (one per interface); the search looks at the last
    // 64 only, so that an answer with a label set per point stays linear.
    QList<QJsonObject> &table = m_data->labelTable;
    const qsizetype searched = std::min<qsizetype>(table.size(), 64);
    // With 100 entries the search covers 36 to 99; labels equal to entry 10 are appended again as
    // entry 100, so equal label sets can have several slots.
    for (qsizetype i = table.size() - searched; i < table.size(); ++i)
        if (table.at(i) == labels)
            return quint32(i);
    table.append(labels);
    return quint32(table.size() - 1);
}

void SeriesBuilder::append(qint64 observedAtMs, double value, double minimum, double maximum,
                           qint64 sampleCount, const QJsonObject &labels)
{
    appendWithSlot(observedAtMs, value, minimum, maximum, sampleCount, labelSlot(labels));
}

// `labelSlot` must come from this builder's labelSlot() since the last take(), because each take()
// starts a new table.
void SeriesBuilder::appendWithSlot(qint64 observedAtMs, double value, double minimum, double maximum,
                                   qint64 sampleCount, quint32 labelSlot)
{
    SeriesList::Data &d = *m_data;
    const std::size_t n = d.values.size();

    if (d.times.empty()) {
        if (observedAtMs == SeriesPoint::NoTime) {
            d.offsets.push_back(SeriesList::Data::NoOffset);
        } else {
            if (!d.hasBase) {
                d.baseMs = observedAtMs;
                d.hasBase = true;
            }
            // Overflow-free: both are valid times (NoTime excluded).
            const bool near = (observedAtMs >= d.baseMs ? observedAtMs - d.baseMs <= qint64(INT32_MAX)
                                                        : d.baseMs - observedAtMs < qint64(INT32_MAX));
            // The lower bound is strict so that an offset never equals NoOffset: the smallest one
            // stored is -2147483646. The reach is about 24.8 days either side of the base.
            if (near) {
                d.offsets.push_back(qint32(observedAtMs - d.baseMs));
            } else {
                d.times.reserve(d.offsets.capacity());
                for (const qint32 offset : d.offsets)
                    d.times.push_back(offset == SeriesList::Data::NoOffset ? SeriesPoint::NoTime
                                                                           : d.baseMs + offset);
                d.times.push_back(observedAtMs);
                // Swapping with a temporary releases the memory, which clear() would keep. From
                // here on the non-empty `times` makes timeAt() ignore the offsets.
                std::vector<qint32>().swap(d.offsets);
            }
        }
    } else {
        d.times.push_back(observedAtMs);
    }

    d.values.push_back(value);
    // A column is spread out to one entry a point once a point differs from
    // what the series assumed so far; `n` points came before this one.
    auto spread = [&](std::vector<double> &column, double own) {
        // The new value is already in `values`, hence the end() - 1. With values 5, 7, 9 and a
        // third minimum of 8, the column becomes 5, 7 and then gets 8. NaN differs from
        // everything, so a point without a reading spreads the column too.
        if (column.empty() && own != value) {
            column.reserve(d.values.capacity());
            column.assign(d.values.begin(), d.values.end() - 1);
        } else if (column.empty()) {
            return;
        }
        column.push_back(own);
    };
    spread(d.minima, minimum);
    spread(d.maxima, maximum);

    if (n == 0)
        d.count = sampleCount;
    if (!d.counts.empty() || sampleCount != d.count) {
        // Sample counts 1, 1, 4 leave this empty for two points, then give 1, 1 and 4.
        if (d.counts.empty())
            d.counts.assign(n, d.count);
        d.counts.push_back(sampleCount);
    }

    if (!d.wideLabelIndex.empty() || labelSlot > std::numeric_limits<quint16>::max()) {
        if (d.wideLabelIndex.empty()) {
            d.wideLabelIndex.assign(d.labelIndex.begin(), d.labelIndex.end());
            // Adds the zeros when labelIndex was still empty, meaning that the n earlier points
            // all had slot 0; otherwise the copy already has n entries.
            d.wideLabelIndex.resize(n, 0);
            std::vector<quint16>().swap(d.labelIndex);
        }
        d.wideLabelIndex.push_back(labelSlot);
    } else if (!d.labelIndex.empty() || labelSlot != 0) {
        if (d.labelIndex.empty())
            d.labelIndex.assign(n, 0);
        d.labelIndex.push_back(quint16(labelSlot));
    }
}

SeriesList SeriesBuilder::take()
{
    SeriesList out;
    // A builder without points yields a list with null data, which size() reports as 0.
    if (!m_data->values.empty()) {
        m_data->offsets.shrink_to_fit();
        m_data->values.shrink_to_fit();
        out.m_data = std::move(m_data);
    }
    // The move left m_data null, so a later append needs this new block; earlier reservations and
    // label slots do not carry over.
    m_data = std::make_shared<SeriesList::Data>();
    return out;
}
