#pragma once

#include "service/IndexIterator.h"

#include <QJsonObject>
#include <QList>
#include <QtGlobal>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

// One point of a metric series in its wide form, as derivations read it and
// builders hand it in. A series keeps its points compactly (SeriesList).
struct SeriesPoint {
    // observedAtMs of a point whose `observed_at` did not parse; derivations
    // leave such points out of all time arithmetic.
    static constexpr qint64 NoTime = std::numeric_limits<qint64>::min();
    // value of a point whose `value` is null or no number: the point stays
    // in its series without a reading, which derivations leave out (never 0).
    static constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

    qint64 observedAtMs = 0;
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    qint64 sampleCount = 0;
    QJsonObject labels;

    bool hasValue() const { return value == value; } // NaN is unequal to itself
    // Points without a reading are equal to each other (NaN is not to itself).
    bool operator==(const SeriesPoint &other) const
    {
        const auto same = [](double a, double b) { return a == b || (a != a && b != b); };
        return observedAtMs == other.observedAtMs && same(value, other.value) && same(minimum, other.minimum)
            && same(maximum, other.maximum) && sampleCount == other.sampleCount && labels == other.labels;
    }
};

// The points of one series, immutable and implicitly shared. Only the
// derivations read series, and a large organisation has millions of points,
// so each point costs its time as an offset (4 bytes) and its value (8);
// minimum, maximum, sample count and labels take room only in series whose
// points differ in them (a raw series has minimum = maximum = value, one
// sample each, and a handful of label sets).
class SeriesList
{
public:
    using const_iterator = IndexIterator<SeriesList, SeriesPoint>;

    SeriesList() = default;
    SeriesList(std::initializer_list<SeriesPoint> points);
    explicit SeriesList(const QList<SeriesPoint> &points);

    qsizetype size() const { return m_data ? qsizetype(m_data->values.size()) : 0; }
    bool isEmpty() const { return size() == 0; }

    // SeriesPoint::NoTime for a point whose time did not parse.
    qint64 timeAt(qsizetype i) const
    {
        const auto n = std::size_t(i);
        if (!m_data->times.empty())
            return m_data->times[n];
        const qint32 offset = m_data->offsets[n];
        return offset == Data::NoOffset ? SeriesPoint::NoTime : m_data->baseMs + offset;
    }
    double valueAt(qsizetype i) const { return m_data->values[std::size_t(i)]; }
    double minimumAt(qsizetype i) const
    {
        return m_data->minima.empty() ? valueAt(i) : m_data->minima[std::size_t(i)];
    }
    double maximumAt(qsizetype i) const
    {
        return m_data->maxima.empty() ? valueAt(i) : m_data->maxima[std::size_t(i)];
    }
    qint64 sampleCountAt(qsizetype i) const
    {
        return m_data->counts.empty() ? m_data->count : m_data->counts[std::size_t(i)];
    }
    const QJsonObject &labelsAt(qsizetype i) const;

    SeriesPoint at(qsizetype i) const;
    SeriesPoint first() const { return at(0); }
    SeriesPoint last() const { return at(size() - 1); }
    const_iterator begin() const;
    const_iterator end() const;

    // Heap bytes held for the points (not counting the shared label objects).
    qsizetype heapBytes() const;

    bool operator==(const SeriesList &other) const;

private:
    friend class SeriesBuilder;
    struct Data {
        static constexpr qint32 NoOffset = std::numeric_limits<qint32>::min();
        qint64 baseMs = 0;
        bool hasBase = false;
        std::vector<qint32> offsets; // time - baseMs; NoOffset where the time did not parse
        std::vector<qint64> times; // instead of offsets once some time lies beyond their range
        std::vector<double> values;
        std::vector<double> minima, maxima; // empty while every one equals its value
        std::vector<qint64> counts; // empty while every one equals `count`
        qint64 count = 0;
        // Empty while every point has labelTable's first entry; 16 bits a
        // point until a series has more label sets than that counts.
        std::vector<quint16> labelIndex;
        std::vector<quint32> wideLabelIndex;
        QList<QJsonObject> labelTable;
    };
    std::shared_ptr<const Data> m_data;
};

// Gathers the points of one series in order, those without a reading
// (value NaN) among them.
class SeriesBuilder
{
public:
    SeriesBuilder();
    ~SeriesBuilder();
    SeriesBuilder(const SeriesBuilder &) = delete;
    SeriesBuilder &operator=(const SeriesBuilder &) = delete;

    void reserve(qsizetype points);
    void append(qint64 observedAtMs, double value, double minimum, double maximum, qint64 sampleCount,
                const QJsonObject &labels);
    void append(const SeriesPoint &p)
    {
        append(p.observedAtMs, p.value, p.minimum, p.maximum, p.sampleCount, p.labels);
    }
    // Labels by their index in this series' own table, for a parser that
    // recognises equal label sets itself; labelSlot gives the index.
    quint32 labelSlot(const QJsonObject &labels);
    void appendWithSlot(qint64 observedAtMs, double value, double minimum, double maximum, qint64 sampleCount,
                        quint32 labelSlot);
    SeriesList take();

private:
    std::shared_ptr<SeriesList::Data> m_data;
};

inline SeriesList::const_iterator SeriesList::begin() const { return {this, 0}; }
inline SeriesList::const_iterator SeriesList::end() const { return {this, size()}; }
