#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A small valid one-page PDF (Helvetica, correct cross-reference table)
// standing in for a generated report file.
QByteArray makeReportPdf(const QString &title, const QStringList &lines);
