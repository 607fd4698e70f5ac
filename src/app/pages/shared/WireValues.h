#pragma once

#include <QList>
#include <QString>

// An enumerated value of the service's records ("critical", "time_range",
// ...) with what the console shows for it: its German label, its colour tone
// (a theme colour name: blue, green, red, orange, purple, grey) and, where
// it has one, its icon. One table per kind of value, in one place each.
struct WireValue {
    QString value;
    QString label;
    QString tone;
    QString icon = {};
};

// The entry of `value`; an unknown value gets `fallback`, labelled with the
// value itself when the fallback has no label.
WireValue wireValue(const QList<WireValue> &table, const QString &value, const WireValue &fallback);
