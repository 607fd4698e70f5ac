#pragma once

// The dialogs the pages open from a button, for the tests that walk them
// all: a new one is added here once.

#include "app/core/PageCatalogue.h"

#include <QList>
#include <QString>

struct PageDialog {
    QString name; // the case's name, also that of its screenshot
    Pages::Page page;
    QString pageName; // objectName of the page
    QString opener; // objectName of the button that opens it
    QString dialog; // objectName of the dialog
};

inline const QList<PageDialog> &pageDialogs()
{
    static const QList<PageDialog> dialogs{
        {QStringLiteral("actions"), Pages::Page::Actions, QStringLiteral("actionsPage"),
         QStringLiteral("requestActionButton"), QStringLiteral("actionRequestDialog")},
        {QStringLiteral("reports"), Pages::Page::Reports, QStringLiteral("reportsPage"),
         QStringLiteral("createReportButton"), QStringLiteral("reportGenerateDialog")},
        {QStringLiteral("reports-schedule"), Pages::Page::Reports, QStringLiteral("reportsPage"),
         QStringLiteral("planReportButton"), QStringLiteral("reportScheduleDialog")},
    };
    return dialogs;
}
