#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// What is handed to the operating system's share sheet.
struct ShareData {
    QString title;
    QString text;
    QString fileName;
    QString contentType;
    QByteArray bytes;
};

// The operating system's share sheet. Linux has none, so no implementation
// exists there and share-or-save always saves.
class ShareSheet
{
public:
    enum class Outcome {
        Completed,
        Dismissed, // the user closed the sheet: still counts as shared
        Failed, // any other failure: the caller offers saving instead
    };

    virtual ~ShareSheet() = default;
    virtual bool canShare(const ShareData &data) const = 0;
    virtual QCoro::Task<Outcome> share(ShareData data) = 0;
};
